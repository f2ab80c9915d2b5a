#include "platform/gdi/surface.h"

#include <QPainter>

Surface::Surface(QSize size, QColor window) : window_(window) { Resize(size); }

void Surface::Resize(QSize size) {
  image_ = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
  image_.fill(window_);
  update_ = QRegion(image_.rect());
  erase_ = update_;
}

void Surface::Invalidate(const QRect& rect, bool erase) {
  const QRegion area = QRegion(rect.intersected(Bounds()));
  update_ += area;
  if (erase) erase_ += area;
}

void Surface::Scroll(int dx, int dy) {
  if (image_.isNull()) return;
  const QImage before = image_.copy();
  {
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dx, dy, before);
  }
  const QRegion bounds(Bounds());
  update_ = update_.translated(dx, dy) & bounds;
  erase_ = erase_.translated(dx, dy) & bounds;
  const QRegion uncovered = bounds - bounds.translated(dx, dy);
  update_ += uncovered;
  erase_ += uncovered;
}

Surface::Paint Surface::BeginPaint() {
  Paint paint{update_.boundingRect(), update_};
  const QRegion toErase = erase_ & update_;
  if (!toErase.isEmpty()) {
    QPainter painter(&image_);
    for (const QRect& r : toErase) painter.fillRect(r, window_);
  }
  update_ = QRegion();
  erase_ = QRegion();
  return paint;
}
