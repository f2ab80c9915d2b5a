// The widget behind a view: it copies the view's surface to the screen,
// scrolled as the surface is, and tells the view when its size changes.
// Private to the platform.
#pragma once

#include <QWidget>

#include "platform/win_types.h"

class ViewWidget final : public QWidget {
 public:
  ViewWidget(HWND view, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND view_;
};
