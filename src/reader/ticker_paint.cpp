// The ticker: the reading loop scrolls the line and leaves the new character
// in m_wChar; the paint draws it into the strip the scroll uncovered.
#include <string>

#include "app/speak_app.h"
#include "display/glyph_index.h"
#include "display/ticker_cell.h"
#include "display/ticker_sizes.h"
#include "platform/framework/paint_dc.h"
#include "reader/speak_view.h"

WORD CSpeakView::GlyphIndex(BYTE lead, BYTE trail) const {
  return GlyphRecordNumber(lead, trail, m_nRowGap);
}

void CSpeakView::OnPaint() {
  CPaintDC dc(this);
  if (m_fileFont.m_hFile == CFile::hFileNull) {
    const std::string line =
        "Can not locate file " + static_cast<CSpeakApp*>(AfxGetApp())->m_strFontFile;
    dc.TextOut(7, kCellTop, line.c_str(), static_cast<int>(line.size()));
    return;
  }
  const auto word = static_cast<WORD>(m_wChar);
  PaintTickerCell(&dc, dc.m_ps.rcPaint.right, m_wChar, m_fileFont,
                  GlyphIndex(static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8)));
  m_wChar = 0;
}
