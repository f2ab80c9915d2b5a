#include "platform/framework/view_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

namespace {

NativeWindow* NativeOf(HWND view) {
  CWnd* wnd = CWnd::FromHandle(view);
  return wnd != nullptr && wnd->m_pNative && wnd->m_pNative->surface ? wnd->m_pNative.get() : nullptr;
}

}  // namespace

ViewWidget::ViewWidget(HWND view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  window()->installEventFilter(this);
}

bool ViewWidget::eventFilter(QObject* /*watched*/, QEvent* event) {
  // Whatever the toolkit paints in the window next, the view's pixels on
  // the screen must have scrolled as the surface has first.
  if (event->type() == QEvent::UpdateRequest)
    if (NativeWindow* native = NativeOf(view_)) {
      if (!native->unsent.isEmpty()) AfxShowOnScreen(*native, QRect());
      AfxFollowScroll(*native);
    }
  return false;
}

void ViewWidget::paintEvent(QPaintEvent* event) {
  NativeWindow* native = NativeOf(view_);
  if (native == nullptr) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), native->surface->Pixels(), event->rect());
  if (!native->scrollPending.isNull() || native->storeScrolled) {
    // Painted without the scroll made first (the window uncovered), or
    // after one the toolkit did not see: the rest of what it holds may be
    // unscrolled, or stale where it meant to paint, so all is painted again.
    native->scrollPending = QPoint();
    native->storeScrolled = false;
    update();
  }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  NativeWindow* native = NativeOf(view_);
  if (native == nullptr || event->size() == native->surface->Size()) return;
  native->surface->Resize(event->size());
  // Kept from the top left, as the surface keeps them.
  native->scrollPending = QPoint();
  update();
  AfxRequestPaint(view_);
}
