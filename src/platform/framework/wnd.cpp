#include "platform/framework/wnd.h"

#include <QApplication>
#include <unordered_map>
#include <utility>

#include "platform/framework/afx_ids.h"
#include "platform/framework/frame_widget.h"
#include "platform/framework/message_box.h"
#include "platform/framework/native_window.h"
#include "platform/framework/store_paint.h"
#include "platform/framework/win_app.h"

namespace {

// Handles live only on the GUI thread; other threads pass them around but
// never look them up.
std::unordered_map<HWND, CWnd*>& Windows() {
  static std::unordered_map<HWND, CWnd*> windows;
  return windows;
}

HWND NewHandle() {
  static std::uintptr_t next = 0x100;
  return reinterpret_cast<HWND>(next++);
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd != nullptr) Windows().erase(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  const auto it = Windows().find(hWnd);
  return it == Windows().end() ? nullptr : it->second;
}

void CWnd::Attach(std::unique_ptr<NativeWindow> native) {
  m_pNative = std::move(native);
  m_hWnd = NewHandle();
  Windows()[m_hWnd] = this;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  Windows().erase(m_hWnd);
  m_hWnd = nullptr;
  m_pNative.reset();
  PostNcDestroy();
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return AfxCallWndProc(this, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0))
    return entry->pfn(this, 0, wParam, lParam);
  return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
  return OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF), FALSE);
}

void CWnd::SetWindowText(const char* text) {
  if (m_pNative && m_pNative->widget) m_pNative->widget->setWindowTitle(QString::fromUtf8(text));
}

std::string CWnd::GetWindowText() const {
  if (!m_pNative || !m_pNative->widget) return {};
  return m_pNative->widget->windowTitle().toStdString();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (!m_pNative || !m_pNative->widget) return FALSE;
  QWidget* w = m_pNative->widget;
  const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_RESTORE: w->showNormal(); break;
    default: w->show(); break;
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  return m_pNative && m_pNative->widget && m_pNative->widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
  return m_pNative && m_pNative->widget && m_pNative->widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::SetWindowPos(const CWnd* /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
  if (!m_pNative || !m_pNative->widget) return FALSE;
  QWidget* w = m_pNative->widget;
  if (!(flags & SWP_NOMOVE)) w->move(x, y);
  if (!(flags & SWP_NOSIZE)) {
    // A frame's size includes what the window manager puts around it.
    if (auto* frame = dynamic_cast<FrameWidget*>(w)) {
      frame->SetOuterSize(QSize(cx, cy));
    } else {
      w->resize(cx, cy);
    }
  }
  return TRUE;
}

void CWnd::BringWindowToTop() {
  if (!m_pNative || !m_pNative->widget) return;
  m_pNative->widget->raise();
  m_pNative->widget->activateWindow();
}

void CWnd::Invalidate(BOOL bErase) {
  if (!m_pNative || !m_pNative->surface) return;
  m_pNative->surface->Invalidate(m_pNative->surface->Bounds(), bErase != FALSE);
  AfxRequestPaint(m_hWnd);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* /*scrollRect*/, const RECT* /*clipRect*/) {
  if (!m_pNative || !m_pNative->surface) return;
  if (m_pNative->widget && m_pNative->widget->isVisible()) {
    m_pNative->surface->Scroll(xAmount, yAmount);
    // Moved on the screen only with the paint that follows: moved now, the
    // move would go to the X server on its own, a round of its own. Scrolls
    // add up: where one by their sum shows other pixels than each in turn
    // would, the surface waits to be painted, and that paint reaches the
    // screen too.
    m_pNative->scrollPending += QPoint(xAmount, yAmount);
    m_pNative->unsent.translate(xAmount, yAmount);
  } else {
    m_pNative->surface->ScrollUnseen(xAmount, yAmount);
    // Shown again, the view is painted whole.
    m_pNative->scrollPending = QPoint();
    m_pNative->unsent = QRegion();
  }
  AfxRequestPaint(m_hWnd);
}

void AfxFollowScroll(NativeWindow& native) {
  const QPoint amount = std::exchange(native.scrollPending, QPoint());
  if (!amount.isNull() && native.widget) native.widget->scroll(amount.x(), amount.y());
}

void AfxShowOnScreen(NativeWindow& native, const QRect& painted) {
  if (native.unsent.isEmpty() && native.widget && !native.widget->isVisible()) {
    // A hidden window (the renderer's) reaches no screen: no regions to add up.
    AfxFollowScroll(native);
    native.widget->repaint(painted);
    return;
  }
  const QRegion all = std::exchange(native.unsent, QRegion()) + painted;
  // The toolkit's own repaint of one cell costs several times the cell.
  if (AfxPaintIntoStore(native, all)) return;
  AfxFollowScroll(native);
  if (native.widget) native.widget->repaint(all);
}

void CWnd::UpdateWindow() {
  if (m_pNative && m_pNative->surface && m_pNative->surface->HasUpdate()) SendMessage(WM_PAINT);
}

QWidget* AfxOwnerWidget(const CWnd* wnd) {
  if (wnd == nullptr && AfxGetApp() != nullptr) wnd = AfxGetApp()->m_pMainWnd;
  if (wnd == nullptr || !wnd->m_pNative || !wnd->m_pNative->widget) return nullptr;
  return wnd->m_pNative->widget->window();
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(m_hWnd, text, caption != nullptr ? caption : "", type);
}

void AfxPostQuitMessage(int exitCode) { QApplication::exit(exitCode); }
