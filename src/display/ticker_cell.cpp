#include "display/ticker_cell.h"

#include "display/glyph_index.h"
#include "display/ticker_sizes.h"
#include "platform/gdi/bitmap.h"

namespace {

// A failure anywhere leaves the cell as the erase left it.
void DrawGlyph(CDC* pDC, int x, int y, CFile& font, WORD record) {
  const std::uint32_t offset = GlyphRecordOffset(record);
  if (font.Seek(offset, CFile::begin) < 0) return;
  // Beyond the end of the file the record reads short, and the rest is paper.
  BYTE bits[kGlyphRecordBytes] = {};
  const UINT got = font.Read(bits, sizeof bits);
  // A plain file reads short only at its end; short of it, the read failed.
  if (got < sizeof bits && offset + got < font.GetLength()) return;

  CBitmap bitmap;
  if (!bitmap.CreateBitmap(kGlyphSize, kGlyphSize, 1, 1, bits)) return;
  CDC memDC;
  if (memDC.CreateCompatibleDC(pDC)) {
    memDC.SelectObject(&bitmap);
    pDC->BitBlt(x, y, kGlyphSize, kGlyphSize, &memDC, 0, 0, NOTSRCCOPY);
    memDC.DeleteDC();
  }
  bitmap.DeleteObject();
}

}  // namespace

void PaintTickerCell(CDC* pDC, int right, std::int16_t character, CFile& font, WORD glyphRecord) {
  if (character > 32) {
    const char c = static_cast<char>(character & 0xFF);
    pDC->TextOut(right - kCharCellWidth, kCellTop, &c, 1);
  } else if (character < 0) {
    DrawGlyph(pDC, right - kGlyphCellWidth, kCellTop, font, glyphRecord);
  }
}
