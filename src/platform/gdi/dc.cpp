/*
 * Turns text and bitmap copies into one-bit pictures and hands them to the window's surface, which
 * does the drawing. TextOut builds its picture from font glyphs, while BitBlt takes the bitmap
 * selected into another context. That source must first go through CreateCompatibleDC and then
 * SelectObject, as a context that is not a memory one refuses a bitmap.
 */
#include "platform/gdi/dc.h"

#include <utility>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/mono_drawing.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/system_font.h"

namespace {

constexpr QRgb kTextColour = qRgb(0, 0, 0);
constexpr QRgb kBackgroundColour = qRgb(255, 255, 255);

constexpr QRgb Inverse(QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); }

// A one-bit picture from rows of widthBytes bytes, drawn through the paint's clip.
MonoDrawing Mono(const CDC::DrawState& state, std::vector<BYTE> bits, int width, int height, int widthBytes,
                 QRgb zero, QRgb one, QPoint at, const QRect& part) {
  return {std::move(bits), width, height, widthBytes, zero, one, at, part, state.clip};
}

}  // namespace

CDC::CDC() : m_pState(std::make_unique<DrawState>()) {}

CDC::~CDC() = default;

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
  if (m_pState->surface == nullptr || text == nullptr || count <= 0) return FALSE;
  // Reports success without building the picture, since an unwatched surface drops drawings; bad
  // arguments have already failed above.
  if (!m_pState->surface->Watched()) return TRUE;
  // The whole line as one picture: row r holds row r of every character.
  std::vector<BYTE> rows(static_cast<std::size_t>(count) * kSystemFontHeight);
  for (int i = 0; i < count; ++i) {
    const SystemFontGlyph& glyph = SystemFontGlyphOf(static_cast<unsigned char>(text[i]));
    // A glyph row is exactly one byte, so count is also the row stride: with 3 characters, row 2
    // of character 1 is byte 7.
    for (int r = 0; r < kSystemFontHeight; ++r)
      rows[static_cast<std::size_t>(r * count + i)] = glyph[r];
  }
  const int width = count * kSystemFontWidth;
  m_pState->surface->Draw(Mono(*m_pState, std::move(rows), width, kSystemFontHeight, count, kBackgroundColour,
                               kTextColour, QPoint(x, y), QRect(0, 0, width, kSystemFontHeight)));
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop) {
  if (rop != NOTSRCCOPY || m_pState->surface == nullptr || pSrcDC == nullptr) return FALSE;
  const CBitmap* source = pSrcDC->m_pState->bitmap;
  if (source == nullptr || source->m_bits.empty()) return FALSE;
  if (!m_pState->surface->Watched()) return TRUE;
  // The bits are copied, so a drawing the surface keeps for later outlives the bitmap. Colours are
  // inverted beforehand: a 1 bit goes from white to black.
  m_pState->surface->Draw(Mono(*m_pState, source->m_bits, source->m_nWidth, source->m_nHeight,
                               source->m_nWidthBytes, Inverse(kTextColour), Inverse(kBackgroundColour),
                               QPoint(x, y), QRect(xSrc, ySrc, width, height)));
  return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC: every display takes the same bitmaps*/) {
  if (m_pState->surface != nullptr || m_pState->memory) return FALSE;
  m_pState->memory = true;
  return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (!m_pState->memory) return nullptr;
  CBitmap* previous = m_pState->bitmap;
  // Only the pointer is kept, so the bitmap must outlive its selection.
  m_pState->bitmap = pBitmap;
  return previous;
}

BOOL CDC::DeleteDC() {
  if (!m_pState->memory) return FALSE;
  *m_pState = DrawState();
  return TRUE;
}
