// Turning the toolbar bitmap into button images. Private to the platform.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <vector>

#include "platform/framework/resources.h"

inline constexpr QSize kButtonImageSize(16, 15);
inline constexpr QSize kButtonSize(24, 22);
inline constexpr int kSeparatorWidth = 8;

struct ButtonColours {
  QRgb text, shadow, face, highlight;
};

// The system's current button colours.
ButtonColours CurrentButtonColours();

// The bitmap's images, left to right, with black, dark grey, light grey
// and white drawn in the given button colours. Empty when the bitmap
// cannot be read.
std::vector<QImage> ButtonImages(AfxBytes bmp, const ButtonColours& colours);

// A button's icon: the image, and the image scaled by 2, 3 and 4 whole
// pixels, each pixel a square, for the scale factors the screen may have;
// the toolkit would otherwise smooth it into in-between colours.
QIcon ButtonIcon(const QImage& image);
