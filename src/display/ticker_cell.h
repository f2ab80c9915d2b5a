// One cell at the head of the ticker: what a character waiting to be
// painted looks like there.
#pragma once

#include <cstdint>

#include "platform/framework/file.h"
#include "platform/gdi/dc.h"
#include "platform/win_types.h"

// Paints the cell that ends at x = right for character, a word as m_wChar
// holds it: above 32 its low byte in the system font, below 0 the glyph at
// glyphRecord of the font file, else nothing.
void PaintTickerCell(CDC* pDC, int right, std::int16_t character, CFile& font, WORD glyphRecord);
