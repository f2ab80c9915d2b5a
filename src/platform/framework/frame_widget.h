// The main-window widget behind a frame: its close box becomes the frame's
// close request. Private to the platform.
#pragma once

#include <QMainWindow>

#include "platform/win_types.h"

class FrameWidget final : public QMainWindow {
 public:
  explicit FrameWidget(HWND frame);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  HWND frame_;
};
