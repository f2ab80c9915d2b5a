// The widget behind a control bar: its line along the edge facing the view,
// and a row the bar puts its buttons or panes in. Private to the platform.
#pragma once

#include <QHBoxLayout>
#include <QWidget>

class ControlBarWidget : public QWidget {
 public:
  ControlBarWidget(bool lineAtBottom, QWidget* parent);

  QHBoxLayout* Row() const { return row_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lineAtBottom_;
  QHBoxLayout* row_;
};
