// The ticker: the reading loop scrolls the line and leaves the new character
// in m_wChar; the paint draws it into the strip the scroll uncovered.
#include <string>

#include "app/speak_app.h"
#include "display/glyph_index.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/bitmap.h"
#include "reader/speak_view.h"

WORD CSpeakView::GlyphIndex(BYTE lead, BYTE trail) const {
  return GlyphRecordNumber(lead, trail, m_nRowGap);
}

namespace {

constexpr int kCellTop = 9;          // every character hangs from this row
constexpr int kCharCellWidth = 9;    // a single-byte character's cell
constexpr int kGlyphCellWidth = 18;  // a glyph and two columns of background
constexpr int kGlyphSize = 16;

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

void CSpeakView::OnPaint() {
  CPaintDC dc(this);
  if (m_fileFont.m_hFile == CFile::hFileNull) {
    const std::string line =
        "Can not locate file " + static_cast<CSpeakApp*>(AfxGetApp())->m_strFontFile;
    dc.TextOut(7, kCellTop, line.c_str(), static_cast<int>(line.size()));
    return;
  }
  const int right = dc.m_ps.rcPaint.right;
  if (m_wChar > 32) {
    const char c = static_cast<char>(m_wChar & 0xFF);
    dc.TextOut(right - kCharCellWidth, kCellTop, &c, 1);
  } else if (m_wChar < 0) {
    const auto word = static_cast<WORD>(m_wChar);
    DrawGlyph(&dc, right - kGlyphCellWidth, kCellTop, m_fileFont,
              GlyphIndex(static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8)));
  }
  m_wChar = 0;
}
