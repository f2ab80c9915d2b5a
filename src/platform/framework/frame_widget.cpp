#include "platform/framework/frame_widget.h"

#include <QCloseEvent>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

FrameWidget::FrameWidget(HWND frame) : frame_(frame) {}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The frame decides; it destroys this widget later if it closes.
  event->ignore();
  if (CWnd* wnd = CWnd::FromHandle(frame_)) AfxCallWndProc(wnd, WM_CLOSE, 0, 0);
}
