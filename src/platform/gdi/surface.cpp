#include "platform/gdi/surface.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

Surface::Surface(QSize size, QColor window) : window_(window) { Resize(size); }

QImage& Surface::Image() {
  Flatten();
  ForgetRows(0, image_.height());  // the caller may write anywhere
  return image_;
}

const QImage& Surface::Pixels() {
  Flatten();
  return image_;
}

void Surface::ForgetRows(int top, int bottom) {
  std::fill(plainRows_.begin() + std::clamp(top, 0, image_.height()),
            plainRows_.begin() + std::clamp(bottom, 0, image_.height()), std::nullopt);
}

void Surface::Resize(QSize size) {
  QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
  image.fill(window_);
  // As covering the window does, a new size keeps the pixels where they
  // are: only what it uncovers waits to be erased and painted.
  const QRegion kept = image_.isNull() ? QRegion() : QRegion(Bounds() & image.rect());
  if (!kept.isEmpty()) {
    Flatten();
    QPainter painter(&image);
    painter.drawImage(0, 0, image_);
  }
  tape_.clear();
  scrolled_ = 0;
  const QRegion uncovered = QRegion(image.rect()) - kept;
  update_ = (update_ & kept) + uncovered;
  erase_ = (erase_ & kept) + uncovered;
  image_ = std::move(image);
  whole_ = QRegion(image_.rect());
  plainRows_.assign(static_cast<std::size_t>(image_.height()), window_.rgb());
  ForgetRows(0, kept.boundingRect().height());
}

void Surface::Invalidate(const QRect& rect, bool erase) {
  if (!watched_) {
    if (rect.intersects(Bounds())) update_ = whole_;
    return;
  }
  const QRegion area = QRegion(rect.intersected(Bounds()));
  update_ += area;
  if (erase) erase_ += area;
}

namespace {

// Beyond this many, a strip's drawings cost more to keep than to draw.
constexpr std::size_t kMostDrawnPerStrip = 16;

// A row of one colour is the same after a sideways shift.
bool IsOneColour(const uchar* row, std::size_t bytes, std::size_t pixel) {
  return std::memcmp(row, row + pixel, bytes - pixel) == 0;
}

// What a scroll leaves behind; a sideways one, the common case, without
// region arithmetic.
QRegion Uncovered(const QRect& bounds, int dx, int dy) {
  if (dy == 0 && std::abs(dx) < bounds.width())
    return QRegion(dx < 0 ? QRect(bounds.right() + 1 + dx, 0, -dx, bounds.height()) : QRect(0, 0, dx, bounds.height()));
  return QRegion(bounds) - QRegion(bounds.translated(dx, dy));
}

// Whether all of rect lies in region.
bool Covers(const QRegion& region, const QRect& rect) {
  if (region.rectCount() == 1) return region.boundingRect().contains(rect);
  return (QRegion(rect) - region).isEmpty();
}

}  // namespace

// In place, row by row, and a sideways shift leaves rows of one colour (the
// ticker's blank rows, most of the area) alone: a narration scrolls at
// every character, and copying the whole image each time would cost more
// than all the rest of its work. A row found of one colour is remembered
// as such until something is drawn into it, so that it is not compared
// again at every scroll.
void Surface::ShiftPixels(int dx, int dy) {
  const int spanWidth = image_.width() - std::abs(dx);
  const int rows = image_.height() - std::abs(dy);
  if (spanWidth <= 0 || rows <= 0) return;
  const std::size_t pixel = static_cast<std::size_t>(image_.depth() / 8);
  const auto stride = static_cast<std::size_t>(image_.bytesPerLine());
  const auto fromX = static_cast<std::size_t>(std::max(-dx, 0));
  const auto toX = static_cast<std::size_t>(std::max(dx, 0));
  uchar* bits = image_.bits();
  for (int i = 0; i < rows; ++i) {
    // Rows are taken from the side the pixels move away from, so each is
    // read before it is overwritten.
    const int to = dy > 0 ? image_.height() - 1 - i : i;
    const int from = to - dy;
    uchar* row = bits + static_cast<std::size_t>(to) * stride;
    std::optional<QRgb>& plain = plainRows_[static_cast<std::size_t>(to)];
    if (dy == 0 && !plain && IsOneColour(row, static_cast<std::size_t>(image_.width()) * pixel, pixel))
      plain = *reinterpret_cast<const QRgb*>(row);
    if (dy == 0 && plain) continue;
    std::memmove(row + toX * pixel, bits + static_cast<std::size_t>(from) * stride + fromX * pixel,
                 static_cast<std::size_t>(spanWidth) * pixel);
  }
  if (dy != 0) ForgetRows(0, image_.height());
}

// What QPainter::fillRect leaves with the window colour, without setting up
// a painter for every paint; a row known to hold that colour alone is left.
void Surface::Erase(const QRect& rect) {
  const QRect area = rect & image_.rect();
  const QRgb colour = window_.rgb();
  const bool across = area.width() == image_.width();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::optional<QRgb>& plain = plainRows_[static_cast<std::size_t>(y)];
    if (plain == colour) continue;
    std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + area.left(), area.width(), colour);
    plain = across ? std::optional(colour) : std::nullopt;
  }
}

void Surface::Scroll(int dx, int dy) {
  if (image_.isNull()) return;
  if (!watched_) {
    if (dx != 0 || dy != 0) update_ = whole_;
    return;
  }
  Flatten();
  ShiftPixels(dx, dy);
  MovePending(dx, dy);
}

void Surface::ScrollUnseen(int dx, int dy) {
  if (image_.isNull()) return;
  if (!watched_ || dy != 0 || dx >= 0 || -dx >= image_.width()) {
    Scroll(dx, dy);
    return;
  }
  tape_.push_back({scrolled_ + image_.width(), -dx, {}});
  scrolled_ -= dx;
  while (tape_.front().left + tape_.front().width <= scrolled_) tape_.pop_front();
  MovePending(dx, dy);
}

void Surface::MovePending(int dx, int dy) {
  if (!update_.isEmpty()) {
    const QRegion bounds(Bounds());
    update_ = update_.translated(dx, dy) & bounds;
    erase_ = erase_.translated(dx, dy) & bounds;
  }
  const QRegion uncovered = Uncovered(Bounds(), dx, dy);
  update_ += uncovered;
  erase_ += uncovered;
}

QRect Surface::OnScreen(const Strip& strip) const {
  return QRect(strip.left - scrolled_, 0, strip.width, image_.height()) & Bounds();
}

Surface::Strip* Surface::StripHolding(const QRect& area) {
  for (auto strip = tape_.rbegin(); strip != tape_.rend(); ++strip) {
    const QRect onScreen = OnScreen(*strip);
    if (onScreen.contains(area)) return &*strip;
    if (onScreen.left() <= area.left()) break;
  }
  return nullptr;
}

void Surface::Flatten() {
  if (tape_.empty()) return;
  QImage view(image_.size(), image_.format());
  view.fill(window_);
  const int kept = image_.width() - scrolled_;
  if (kept > 0) {
    const std::size_t pixel = static_cast<std::size_t>(image_.depth() / 8);
    for (int y = 0; y < image_.height(); ++y)
      std::memcpy(view.scanLine(y), image_.constScanLine(y) + static_cast<std::size_t>(scrolled_) * pixel,
                  static_cast<std::size_t>(kept) * pixel);
  }
  for (const Strip& strip : tape_)
    for (const Strip::Drawn& d : strip.drawn) DrawMono(view, d.scrolled - scrolled_, d.drawing);
  image_ = std::move(view);
  tape_.clear();
  scrolled_ = 0;
  ForgetRows(0, image_.height());
}

Surface::Paint Surface::BeginPaint() {
  Paint paint{update_.boundingRect(), update_};
  if (!watched_) {
    update_ = QRegion();
    return paint;
  }
  QRegion toErase = erase_ == update_ ? erase_ : erase_ & update_;
  // A strip erased whole is blank again.
  for (auto strip = tape_.rbegin(); strip != tape_.rend() && !toErase.isEmpty(); ++strip) {
    const QRect onScreen = OnScreen(*strip);
    if (onScreen.right() < toErase.boundingRect().left()) break;
    if (!Covers(toErase, onScreen)) continue;
    strip->drawn.clear();
    toErase = toErase.boundingRect() == onScreen ? QRegion() : toErase - QRegion(onScreen);
  }
  if (!toErase.isEmpty()) {
    Flatten();
    for (const QRect& r : toErase) Erase(r);
  }
  update_ = QRegion();
  erase_ = QRegion();
  return paint;
}

void Surface::Draw(MonoDrawing drawing) {
  if (!watched_) return;
  if (!tape_.empty()) {
    const QRect area = drawing.Extent() & Bounds();
    if (area.isEmpty()) return;
    if (Strip* strip = StripHolding(area); strip != nullptr && strip->drawn.size() < kMostDrawnPerStrip) {
      strip->drawn.push_back({std::move(drawing), scrolled_});
      return;
    }
    Flatten();
  }
  const QRect area = drawing.Extent();
  ForgetRows(area.top(), area.bottom() + 1);
  DrawMono(image_, 0, drawing);
}

void Surface::LookAway() {
  watched_ = false;
  tape_.clear();
  scrolled_ = 0;
  erase_ = QRegion();
  if (!update_.isEmpty()) update_ = whole_;
}
