#include "platform/framework/frame_widget.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>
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

QSize FrameWidget::Margins() const { return frameGeometry().size() - geometry().size(); }

void FrameWidget::ApplyOuterSize() {
  if (!pendingOuterSize_) return;
  appliedSize_ = *pendingOuterSize_ - Margins();
  resize(appliedSize_);
}

bool FrameWidget::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move: ApplyOuterSize(); break;
    // Someone else's size (the user's) stays.
    case QEvent::Resize:
      if (size() != appliedSize_) pendingOuterSize_.reset();
      break;
    // A window manager's margins are known once the window is painted with
    // them; a window mapped while a box was up can be painted before.
    case QEvent::Paint:
      ApplyOuterSize();
      if (!Margins().isNull()) pendingOuterSize_.reset();
      break;
    default: break;
  }
  return handled;
}

namespace {

std::vector<std::string> LocalFiles(const QMimeData& data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

void FrameWidget::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!LocalFiles(*data).empty() || data->hasText()) event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event) {
  auto* wnd = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame_));
  if (wnd == nullptr) return;
  event->acceptProposedAction();
  const QMimeData* data = event->mimeData();
  // A file manager's drop names its files as text too.
  if (const std::vector<std::string> paths = LocalFiles(*data); !paths.empty()) {
    wnd->OnDropFiles(paths);
  } else if (data->hasText()) {
    wnd->OnDropText(data->text().toStdString());
  }
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The frame decides; it destroys this widget later if it closes.
  event->ignore();
  if (CWnd* wnd = CWnd::FromHandle(frame_)) AfxCallWndProc(wnd, WM_CLOSE, 0, 0);
}
