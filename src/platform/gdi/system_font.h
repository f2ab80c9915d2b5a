// The system font: 8 x 16 pictures of the printable ASCII characters, the
// same on every machine.
#pragma once

#include <array>

#include "platform/win_types.h"

inline constexpr int kSystemFontWidth = 8;  // every character advances this far
inline constexpr int kSystemFontHeight = 16;

// 16 rows, top first, most significant bit leftmost. A character the font
// has no picture for shows as an empty cell.
using SystemFontGlyph = std::array<BYTE, kSystemFontHeight>;
const SystemFontGlyph& SystemFontGlyphOf(unsigned char c);
