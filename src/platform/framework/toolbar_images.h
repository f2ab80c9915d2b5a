// Turning the toolbar bitmap into button images. Private to the platform.
#pragma once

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
