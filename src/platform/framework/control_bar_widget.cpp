/*
 * Lays out a bar's row and paints its line; the margin set in the constructor and the y chosen in
 * paintEvent must name the same pixel row, or children would cover the line.
 */
#include "platform/framework/control_bar_widget.h"

#include <QPainter>

#include "platform/gdi/sys_colours.h"
#include "platform/gdi/to_qcolor.h"

ControlBarWidget::ControlBarWidget(bool lineAtBottom, QWidget* parent)
    : QWidget(parent), lineAtBottom_(lineAtBottom), row_(new QHBoxLayout(this)) {
  row_->setSpacing(0);
  // One pixel stays free for the line.
  row_->setContentsMargins(0, lineAtBottom ? 0 : 1, 0, lineAtBottom ? 1 : 0);
  setAutoFillBackground(true);
  // Fixed vertically: the bar keeps the height its row asks for.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ControlBarWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWFRAME)));
  const int y = lineAtBottom_ ? height() - 1 : 0;
  painter.drawLine(0, y, width() - 1, y);
}
