#include "platform/gdi/surface.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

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

namespace {

// A row of one colour is the same after a sideways shift.
bool IsOneColour(const uchar* row, std::size_t bytes, std::size_t pixel) {
  return std::memcmp(row, row + pixel, bytes - pixel) == 0;
}

// In place, row by row, and a sideways shift leaves rows of one colour (the
// ticker's blank rows, most of the area) alone: copying the whole image at
// every scroll cost a narration more than all the rest of its work.
void ShiftPixels(QImage& image, int dx, int dy) {
  const int spanWidth = image.width() - std::abs(dx);
  const int rows = image.height() - std::abs(dy);
  if (spanWidth <= 0 || rows <= 0) return;
  const std::size_t pixel = static_cast<std::size_t>(image.depth() / 8);
  const auto stride = static_cast<std::size_t>(image.bytesPerLine());
  const auto fromX = static_cast<std::size_t>(std::max(-dx, 0));
  const auto toX = static_cast<std::size_t>(std::max(dx, 0));
  uchar* bits = image.bits();
  for (int i = 0; i < rows; ++i) {
    // Rows are taken from the side the pixels move away from, so each is
    // read before it is overwritten.
    const int to = dy > 0 ? image.height() - 1 - i : i;
    const int from = to - dy;
    const uchar* row = bits + static_cast<std::size_t>(to) * stride;
    if (dy == 0 && IsOneColour(row, static_cast<std::size_t>(image.width()) * pixel, pixel)) continue;
    std::memmove(bits + static_cast<std::size_t>(to) * stride + toX * pixel,
                 bits + static_cast<std::size_t>(from) * stride + fromX * pixel,
                 static_cast<std::size_t>(spanWidth) * pixel);
  }
}

}  // namespace

void Surface::Scroll(int dx, int dy) {
  if (image_.isNull()) return;
  ShiftPixels(image_, dx, dy);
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
