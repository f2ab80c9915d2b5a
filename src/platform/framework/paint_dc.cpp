/*
 * Ties one paint to an object's lifetime: construction takes the pending region from the view's
 * surface and aims drawing at it, clipped; destruction passes the painted rectangle on, either
 * added to the window's unsent region or shown at once.
 */
#include "platform/framework/paint_dc.h"

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/surface.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{RECT{0, 0, 0, 0}, FALSE}, m_hWnd(wnd->m_hWnd) {
  if (!wnd->m_pNative || !wnd->m_pNative->surface) return;
  Surface* surface = wnd->m_pNative->surface.get();
  const Surface::Paint paint = surface->BeginPaint();
  const QRect r = paint.rcPaint;
  // RECT's right and bottom lie one past the last pixel: left 10 and width 5 give 15, where
  // QRect::right() would give 14.
  m_ps.rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  m_pState->surface = surface;
  m_pState->clip = paint.region;
}

CPaintDC::~CPaintDC() {
  // The window may have gone while painting; then there is no screen to reach.
  CWnd* wnd = CWnd::FromHandle(m_hWnd);
  if (wnd == nullptr || !wnd->m_pNative || !wnd->m_pNative->widget) return;
  const RECT& r = m_ps.rcPaint;
  const QRect painted(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (wnd->m_pNative->widget->isVisible() && AfxMaySendLater(m_hWnd)) {
    wnd->m_pNative->unsent += painted;
    return;
  }
  AfxShowOnScreen(*wnd->m_pNative, painted);
}
