// Pixels as text, so that a failing comparison shows the picture: one line
// per pixel row, '#' black, '.' white, ' ' the window colour, '?' anything else.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "platform/win_types.h"

using PictureRows = std::vector<std::string>;

std::string Joined(const PictureRows& rows);
std::string Picture(const QImage& image, const QRect& rect, const QColor& window);

PictureRows Filled(int width, int height, char c);
PictureRows Beside(PictureRows left, const PictureRows& right);
// One-bit rows of widthBytes bytes, most significant bit leftmost: '#' set, '.' clear.
PictureRows BitRows(const BYTE* bits, int width, int height, int widthBytes);
// Text as the system font draws it: '#' ink, '.' the cell around it.
PictureRows SystemFontRows(const std::string& text);
