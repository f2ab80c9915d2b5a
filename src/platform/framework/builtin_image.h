// The program's own images (bitmaps and icons embedded as file bytes).
// Private to the platform.
#pragma once

#include <QImage>
#include <QSize>

#include "platform/framework/resources.h"

// Decoded by the toolkit's built-in reader of that format ("BMP", "PNG"):
// with the format named and no guessing, no image plugin is loaded. A null
// image when the bytes are not such a picture.
QImage DecodeBuiltinImage(AfxBytes bytes, const char* format);

// The picture's size from its header, without decoding it; empty when the
// bytes are not such a picture.
QSize BuiltinImageSize(AfxBytes bytes, const char* format);
