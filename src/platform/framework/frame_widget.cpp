#include "platform/framework/frame_widget.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"

FrameWidget::FrameWidget(HWND frame) : frame_(frame) {
  auto* client = new QWidget(this);
  layout_ = new QVBoxLayout(client);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setCentralWidget(client);

  // Whatever changes the status bar's panes wakes the loop first (the lock
  // keys through XKB's events), so no timer is needed.
  const auto idle = [frame] {
    if (auto* wnd = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame))) wnd->OnIdleUpdateCmdUI();
  };
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, idle);
}

void FrameWidget::AddControlBar(QWidget* bar, Edge edge) {
  if (edge == Edge::Top) {
    layout_->insertWidget(topBars_++, bar);
  } else {
    layout_->addWidget(bar);
  }
}

void FrameWidget::SetViewPane(QWidget* pane) { layout_->insertWidget(topBars_, pane, 1); }

void FrameWidget::SetOuterSize(QSize size) {
  pendingOuterSize_ = size;
  ApplyOuterSize();
}

void FrameWidget::ApplyOuterSize() {
  if (!pendingOuterSize_) return;
  const QSize margins = frameGeometry().size() - geometry().size();
  resize(*pendingOuterSize_ - margins);
}

bool FrameWidget::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move: ApplyOuterSize(); break;
    // The first paint comes once the window is mapped, and so framed by a
    // window manager if there is one: its margins are known from here on.
    case QEvent::Paint:
      ApplyOuterSize();
      pendingOuterSize_.reset();
      break;
    default: break;
  }
  return handled;
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The frame decides; it destroys this widget later if it closes.
  event->ignore();
  if (CWnd* wnd = CWnd::FromHandle(frame_)) AfxCallWndProc(wnd, WM_CLOSE, 0, 0);
}
