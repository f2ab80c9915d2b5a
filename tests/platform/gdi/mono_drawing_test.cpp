// A one-bit drawing lands pixel for pixel where and as the toolkit's painter
// draws the same one-bit image through the same clip.
#include "platform/gdi/mono_drawing.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

namespace {

// The expected result, made by QPainter from the same fields DrawMono is given. The image comes by
// value, so drawing here leaves the caller's own pixels as they were for DrawMono to draw on.
QImage Painted(QImage image, int dx, const MonoDrawing& d) {
  QImage picture(d.width, d.height, QImage::Format_Mono);
  picture.setColorTable({d.zero, d.one});
  // Copied row by row, as QImage pads scan lines to four bytes while the drawing's rows here take
  // three.
  for (int y = 0; y < d.height; ++y)
    std::copy_n(d.bits.data() + static_cast<std::ptrdiff_t>(y) * d.widthBytes, d.widthBytes, picture.scanLine(y));
  QPainter painter(&image);
  // The clip shifts by dx together with the position, so dx changes where the picture lands and
  // not which part the clip lets through.
  painter.setClipRegion(d.clip.translated(dx, 0));
  painter.drawImage(d.at + QPoint(dx, 0), picture, d.part);
  return image;
}

TEST(MonoDrawing, LandsAsThePainterDrawsIt) {
  // A 20 x 18 picture in rows of 3 bytes, no two rows alike.
  std::vector<BYTE> bits(3 * 18);
  // Steps of 37 modulo 256 repeat no value within 54 bytes: row 0 is 11, 48, 85 and row 1 is 122,
  // 159, 196.
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 37 + 11);
  QRegion twoBands = QRegion(0, 0, 60, 5) + QRegion(10, 8, 20, 30);
  struct Case {
    const char* name;
    QPoint at;
    QRect part;
    QRegion clip;
    int dx;
  } const cases[] = {
      {"the whole picture inside", {10, 4}, {0, 0, 20, 18}, QRegion(0, 0, 60, 30), 0},
      {"a part of it", {10, 4}, {3, 2, 9, 7}, QRegion(0, 0, 60, 30), 0},
      {"a part reaching past its right and bottom edges", {30, 20}, {12, 10, 16, 16}, QRegion(0, 0, 60, 30), 0},
      {"a part from before its top left", {5, 5}, {-4, -3, 12, 12}, QRegion(0, 0, 60, 30), 0},
      {"clipped to two bands", {4, 2}, {0, 0, 20, 18}, twoBands, 0},
      {"clipped away", {4, 2}, {0, 0, 20, 18}, QRegion(40, 0, 10, 10), 0},
      {"no clip region", {4, 2}, {0, 0, 20, 18}, QRegion(), 0},
      {"past the image's edges", {-6, 20}, {0, 0, 20, 18}, QRegion(-10, -10, 90, 50), 0},
      {"moved sideways, clip and all", {10, 4}, {0, 0, 20, 18}, twoBands, -7},
      {"moved past the right edge", {40, 4}, {0, 0, 20, 18}, QRegion(0, 0, 80, 30), 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MonoDrawing drawing{bits, 20, 18, 3, qRgb(255, 255, 255), qRgb(0, 0, 0), c.at, c.part, c.clip};
    QImage image(60, 30, QImage::Format_RGB32);
    // Neither the white of clear bits nor the black of set ones, so a pixel wrongly drawn or
    // wrongly left alone shows.
    image.fill(QColor(0xC0, 0xD8, 0xF0));
    const QImage expected = Painted(image, c.dx, drawing);
    DrawMono(image, c.dx, drawing);
    EXPECT_EQ(image, expected);
  }
}

}  // namespace
