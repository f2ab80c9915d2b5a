// The main-window widget behind a frame. Its close box becomes the frame's
// close request; its client area stacks the control bars along the top and
// bottom edges with the view between them. Private to the platform.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <optional>

#include "platform/win_types.h"

class QVBoxLayout;

class FrameWidget final : public QMainWindow {
 public:
  explicit FrameWidget(HWND frame);

  enum class Edge { Top, Bottom };
  void AddControlBar(QWidget* bar, Edge edge);
  void SetViewPane(QWidget* pane);

  // Sizes the whole window, frame included. Until the window is painted
  // inside a window manager's frame, the margins are unknown, so the size is
  // taken again until then, and never after; nor once someone else has
  // resized the window: resizing by the user stays.
  void SetOuterSize(QSize size);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QSize Margins() const;
  void ApplyOuterSize();

  HWND frame_;
  QVBoxLayout* layout_;
  int topBars_ = 0;
  std::optional<QSize> pendingOuterSize_;
  QSize appliedSize_;  // the widget's size last asked for it
};
