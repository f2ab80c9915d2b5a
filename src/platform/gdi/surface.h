// The pixels of a window's client area and the part of them waiting to be
// painted. Painting draws only here; the widget copies it to the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class Surface {
 public:
  Surface(QSize size, QColor window);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  QSize Size() const { return image_.size(); }
  QRect Bounds() const { return image_.rect(); }

  // A change of size makes fresh pixels, all waiting to be erased and painted.
  void Resize(QSize size);
  void Invalidate(const QRect& rect, bool erase);
  // Moves the pixels and the pending region together; the strip uncovered
  // waits to be erased and painted.
  void Scroll(int dx, int dy);

  bool HasUpdate() const { return !update_.isEmpty(); }
  const QRegion& UpdateRegion() const { return update_; }

  struct Paint {
    QRect rcPaint;   // bounding box of the region painted
    QRegion region;  // what the painting is clipped to
  };
  // Erases the marked part with the window colour and hands the pending
  // region to a paint, leaving nothing pending.
  Paint BeginPaint();

 private:
  QImage image_;
  QRegion update_;
  QRegion erase_;
  QColor window_;
};
