#include "platform/framework/view_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

namespace {

Surface* SurfaceOf(HWND view) {
  CWnd* wnd = CWnd::FromHandle(view);
  return wnd != nullptr && wnd->m_pNative ? wnd->m_pNative->surface.get() : nullptr;
}

}  // namespace

ViewWidget::ViewWidget(HWND view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
  if (Surface* surface = SurfaceOf(view_)) {
    QPainter painter(this);
    painter.drawImage(event->rect(), surface->Image(), event->rect());
  }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  Surface* surface = SurfaceOf(view_);
  if (surface == nullptr || event->size() == surface->Size()) return;
  surface->Resize(event->size());
  AfxRequestPaint(view_);
}
