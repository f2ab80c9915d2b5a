// The widget behind a view: it only copies the view's surface to the screen
// and tells the view when its size changes. Private to the platform.
#pragma once

#include <QWidget>

#include "platform/win_types.h"

class ViewWidget final : public QWidget {
 public:
  ViewWidget(HWND view, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND view_;
};
