#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

const QColor kWindow(Qt::white);

TEST(Surface, NewSurfaceIsWhollyPendingAndErased) {
  Surface s(QSize(100, 30), kWindow);
  s.Image().fill(Qt::black);
  const auto paint = s.BeginPaint();
  EXPECT_EQ(paint.rcPaint, QRect(0, 0, 100, 30));
  EXPECT_EQ(s.Image().pixelColor(50, 10), kWindow);
  EXPECT_FALSE(s.HasUpdate());
}

TEST(Surface, ScrollMovesPixelsAndMarksTheUncoveredStrip) {
  Surface s(QSize(100, 30), kWindow);
  s.BeginPaint();
  s.Image().setPixelColor(99, 5, Qt::black);
  s.Scroll(-18, 0);
  EXPECT_EQ(s.Image().pixelColor(81, 5), QColor(Qt::black));
  EXPECT_EQ(s.UpdateRegion(), QRegion(82, 0, 18, 30));
  s.Image().setPixelColor(90, 5, Qt::black);  // stale pixels in the strip get erased
  const auto paint = s.BeginPaint();
  EXPECT_EQ(paint.rcPaint, QRect(82, 0, 18, 30));
  EXPECT_EQ(s.Image().pixelColor(90, 5), kWindow);
}

TEST(Surface, ScrollMovesEveryPixelAsDrawingTheImageShiftedWould) {
  for (const auto& [dx, dy] : {std::pair{-18, 0}, {18, 0}, {0, 7}, {0, -7}, {-5, 3}, {4, -2}, {0, 0},
                               {-100, 0}, {0, 30}}) {
    SCOPED_TRACE(testing::Message() << dx << "," << dy);
    Surface s(QSize(100, 30), kWindow);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 100; ++x)  // every third row of one colour
        s.Image().setPixel(x, y, y % 3 == 0 ? qRgb(0, y * 8, 9) : qRgb(x, y * 8, (x * 7 + y) % 256));
    QImage expected = s.Image().copy();
    {
      QPainter painter(&expected);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(dx, dy, s.Image());
    }
    s.Scroll(dx, dy);
    EXPECT_EQ(s.Image(), expected);
  }
}

TEST(Surface, ScrollCarriesAPendingRegionAlong) {
  Surface s(QSize(100, 30), kWindow);
  s.BeginPaint();
  s.Invalidate(QRect(50, 0, 10, 30), false);
  s.Scroll(-9, 0);
  EXPECT_EQ(s.UpdateRegion(), QRegion(41, 0, 10, 30) + QRegion(91, 0, 9, 30));
}

TEST(Surface, TwoScrollsBeforeOnePaintGiveOneRectangleOverBothStrips) {
  Surface s(QSize(100, 30), kWindow);
  s.BeginPaint();
  s.Scroll(-18, 0);
  s.Scroll(-9, 0);
  const auto paint = s.BeginPaint();
  EXPECT_EQ(paint.rcPaint, QRect(73, 0, 27, 30));
  EXPECT_EQ(paint.region, QRegion(73, 0, 27, 30));
}

TEST(Surface, ResizeMakesFreshPixelsAllPending) {
  Surface s(QSize(100, 30), kWindow);
  s.BeginPaint();
  s.Image().fill(Qt::black);
  s.Resize(QSize(120, 40));
  EXPECT_EQ(s.UpdateRegion(), QRegion(0, 0, 120, 40));
  EXPECT_EQ(s.Image().pixelColor(10, 10), kWindow);
}

}  // namespace
