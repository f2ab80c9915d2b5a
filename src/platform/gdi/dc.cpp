#include "platform/gdi/dc.h"

#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/system_font.h"

namespace {

constexpr QRgb kTextColour = qRgb(0, 0, 0);
constexpr QRgb kBackgroundColour = qRgb(255, 255, 255);

constexpr QRgb Inverse(QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); }

// A one-bit picture from rows of widthBytes bytes, most significant bit leftmost.
QImage MonoImage(const BYTE* bits, int width, int height, int widthBytes, QRgb zero, QRgb one) {
  QImage image(width, height, QImage::Format_Mono);
  image.setColorTable({zero, one});
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), bits + static_cast<std::ptrdiff_t>(y) * widthBytes,
                static_cast<std::size_t>(widthBytes));
  return image;
}

void DrawOnSurface(const CDC::DrawState& state, QPoint at, const QImage& image, const QRect& part) {
  if (state.surface->Image().isNull()) return;  // a window of no size yet
  QPainter painter(&state.surface->Image());
  painter.setClipRegion(state.clip);
  painter.drawImage(at, image, part);
}

}  // namespace

CDC::CDC() : m_pState(std::make_unique<DrawState>()) {}

CDC::~CDC() = default;

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
  if (m_pState->surface == nullptr || text == nullptr || count <= 0) return FALSE;
  // The whole line as one picture: row r holds row r of every character.
  std::vector<BYTE> rows(static_cast<std::size_t>(count) * kSystemFontHeight);
  for (int i = 0; i < count; ++i) {
    const SystemFontGlyph& glyph = SystemFontGlyphOf(static_cast<unsigned char>(text[i]));
    for (int r = 0; r < kSystemFontHeight; ++r)
      rows[static_cast<std::size_t>(r * count + i)] = glyph[r];
  }
  const QImage line = MonoImage(rows.data(), count * kSystemFontWidth, kSystemFontHeight, count,
                                kBackgroundColour, kTextColour);
  DrawOnSurface(*m_pState, QPoint(x, y), line, line.rect());
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop) {
  if (rop != NOTSRCCOPY || m_pState->surface == nullptr || pSrcDC == nullptr) return FALSE;
  const CBitmap* source = pSrcDC->m_pState->bitmap;
  if (source == nullptr || source->m_bits.empty()) return FALSE;
  const QImage image =
      MonoImage(source->m_bits.data(), source->m_nWidth, source->m_nHeight, source->m_nWidthBytes,
                Inverse(kTextColour), Inverse(kBackgroundColour));
  DrawOnSurface(*m_pState, QPoint(x, y), image, QRect(xSrc, ySrc, width, height));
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
  m_pState->bitmap = pBitmap;
  return previous;
}

BOOL CDC::DeleteDC() {
  if (!m_pState->memory) return FALSE;
  *m_pState = DrawState();
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{RECT{0, 0, 0, 0}, FALSE}, m_hWnd(wnd->m_hWnd) {
  if (!wnd->m_pNative || !wnd->m_pNative->surface) return;
  Surface* surface = wnd->m_pNative->surface.get();
  const Surface::Paint paint = surface->BeginPaint();
  const QRect r = paint.rcPaint;
  m_ps.rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  m_pState->surface = surface;
  m_pState->clip = paint.region;
}

CPaintDC::~CPaintDC() {
  // The window may have gone while painting; then there is no screen to reach.
  CWnd* wnd = CWnd::FromHandle(m_hWnd);
  if (wnd == nullptr || !wnd->m_pNative || !wnd->m_pNative->widget) return;
  const RECT& r = m_ps.rcPaint;
  wnd->m_pNative->widget->repaint(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}
