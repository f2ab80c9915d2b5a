/*
 * Checks that a surface keeps its pixels and its pending region right through scrolls,
 * invalidations, paints and resizes. BeginPaint hands over what is pending, erases what was marked
 * for erasing and leaves nothing pending, so several tests begin with one such call to get rid of
 * the fresh surface's whole-area update. The simpler tests compare against coordinates worked out
 * by hand. The last two run the same steps on two surfaces, one taking the plain route and one the
 * route that saves work, and demand equal results.
 */
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

namespace {

const QColor kWindow(Qt::white);

TEST(Surface, NewSurfaceIsWhollyPendingAndErased) {
  Surface s(QSize(100, 30), kWindow);
  // Black plays the stale pixels: the window colour read back below can come only from BeginPaint
  // erasing.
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
  // The black pixel goes from x = 99 to 99 - 18 = 81, and columns 82 to 99 have nothing to move
  // into them, hence a strip 18 wide.
  s.Scroll(-18, 0);
  EXPECT_EQ(s.Image().pixelColor(81, 5), QColor(Qt::black));
  EXPECT_EQ(s.UpdateRegion(), QRegion(82, 0, 18, 30));
  s.Image().setPixelColor(90, 5, Qt::black);  // stale pixels in the strip get erased
  const auto paint = s.BeginPaint();
  EXPECT_EQ(paint.rcPaint, QRect(82, 0, 18, 30));
  EXPECT_EQ(s.Image().pixelColor(90, 5), kWindow);
}

TEST(Surface, ScrollMovesEveryPixelAsDrawingTheImageShiftedWould) {
  // The last two shifts move the whole image out, by its full width of 100 and its full height of
  // 30, and the zero shift must change nothing.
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
      // Drawing shifted leaves the pixels outside the drawn image alone, so the uncovered strip is
      // expected to keep its old contents: Scroll only marks it, and erasing waits for BeginPaint.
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
  // The pending columns 50 to 59 move to 41 to 50, and the scroll adds its own strip, 91 to 99.
  s.Scroll(-9, 0);
  EXPECT_EQ(s.UpdateRegion(), QRegion(41, 0, 10, 30) + QRegion(91, 0, 9, 30));
}

TEST(Surface, TwoScrollsBeforeOnePaintGiveOneRectangleOverBothStrips) {
  Surface s(QSize(100, 30), kWindow);
  s.BeginPaint();
  s.Scroll(-18, 0);
  // The first strip, 82 to 99, moves to 73 to 90 and the second scroll adds 91 to 99; the two
  // touch, so one rectangle 27 wide covers them.
  s.Scroll(-9, 0);
  const auto paint = s.BeginPaint();
  EXPECT_EQ(paint.rcPaint, QRect(73, 0, 27, 30));
  EXPECT_EQ(paint.region, QRegion(73, 0, 27, 30));
}

TEST(Surface, ResizeKeepsThePixelsAndLeavesOnlyWhatItUncoversPending) {
  struct Case {
    const char* name;
    QSize to;
    // The strip left by the scroll is columns 90 to 99, cut to the new size, plus the area the
    // resize adds. At 60 wide the strip is gone and nothing is added, so the region is empty.
    QRegion pending;
  } cases[] = {
      {"larger", QSize(120, 40), QRegion(0, 0, 120, 40) - QRegion(0, 0, 100, 30) + QRegion(90, 0, 10, 30)},
      {"narrower", QSize(60, 30), QRegion()},
      {"wider, lower", QSize(140, 20), QRegion(100, 0, 40, 20) + QRegion(90, 0, 10, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(QSize(100, 30), kWindow);
    s.BeginPaint();
    s.Image().fill(Qt::black);
    // Scrolled, off the screen, with a strip still pending at the right.
    s.ScrollUnseen(-10, 0);
    s.Resize(c.to);
    EXPECT_EQ(s.Size(), c.to);
    EXPECT_EQ(s.UpdateRegion(), c.pending);
    EXPECT_EQ(s.Image().pixelColor(10, 10), QColor(Qt::black)) << "the line stays";
    // Checked with no paint in between: the added columns hold the window colour as soon as Resize
    // returns.
    if (c.to.width() > 100) {
      EXPECT_EQ(s.Image().pixelColor(110, 10), kWindow);
    }
  }
}

// Off the screen a scroll moves no pixels; whatever runs of scrolls, paints
// and invalidations follow, the pixels come out as if it had.
TEST(Surface, UnseenScrollsLeaveThePixelsMovedScrollsLeave) {
  struct Step {
    enum { Scroll, Paint, Invalidate, Erase } what;
    int a = 0, b = 0;  // scroll: dx, dy; paint: where the picture goes; invalidate, erase: x, width
  };
  // Each begins with the fresh surface's paint, so that what follows is strips.
  const struct Case {
    const char* name;
    // In the first case the scrolls to the left add up to 133, more than the width of 100, so the
    // first strip leaves the surface altogether.
    std::vector<Step> steps;
  } cases[] = {
      {"strip after strip, past the width",
       {{Step::Paint, 10, 3}, {Step::Scroll, -18}, {Step::Paint, 82, 2}, {Step::Scroll, -9}, {Step::Paint, 88, 4},
        {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Scroll, -40}, {Step::Paint, 70, 5}, {Step::Scroll, -30},
        {Step::Paint, 80, 1}, {Step::Scroll, -18}, {Step::Paint, 84, 9}}},
      {"two scrolls before one paint, both strips erased again",
       {{Step::Paint, 0, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Scroll, -18}, {Step::Scroll, -9},
        {Step::Paint, 75, 3}, {Step::Erase, 73, 27}, {Step::Paint, 88, 8}}},
      {"a paint across two strips, then one erased",
       {{Step::Paint, 0, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0},
        {Step::Invalidate, 70, 25}, {Step::Paint, 72, 6}, {Step::Erase, 64, 18}, {Step::Paint, 60, 12}}},
      {"part of a strip erased",
       {{Step::Paint, 0, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Scroll, -9}, {Step::Paint, 91, 3},
        {Step::Erase, 92, 5}, {Step::Paint, 90, 2}}},
      {"a paint on the pixels from before the strips",
       {{Step::Paint, 0, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Invalidate, 30, 10},
        {Step::Paint, 28, 4}}},
      {"back to the right, and down",
       {{Step::Paint, 0, 0}, {Step::Scroll, -18}, {Step::Paint, 82, 0}, {Step::Scroll, 7}, {Step::Paint, 0, 2},
        {Step::Scroll, -18}, {Step::Scroll, 0, 4}, {Step::Paint, 84, 0}}},
  };
  std::vector<BYTE> bits(2 * 16);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 37 + 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface moved(QSize(100, 30), kWindow);
    Surface unseen(QSize(100, 30), kWindow);
    for (const Step& step : c.steps) {
      for (Surface* s : {&moved, &unseen}) {
        switch (step.what) {
          case Step::Scroll:
            // The one difference between the two surfaces; the other steps are the same calls on
            // both.
            if (s == &moved) s->Scroll(step.a, step.b);
            else s->ScrollUnseen(step.a, step.b);
            break;
          case Step::Paint: {
            const Surface::Paint paint = s->BeginPaint();
            // Clipped to the region BeginPaint returned, so the picture lands just where something
            // was pending.
            s->Draw({bits, 16, 16, 2, qRgb(255, 255, 255), qRgb(0, 0, 0), QPoint(step.a, step.b), QRect(0, 0, 16, 16),
                     paint.region});
            break;
          }
          case Step::Invalidate:
          case Step::Erase:
            s->Invalidate(QRect(step.a, 0, step.b, 30), step.what == Step::Erase);
            break;
        }
      }
      // Compared after each step, so that a difference is caught at the step that brings it; the
      // pixels are compared once the steps are done.
      EXPECT_EQ(unseen.UpdateRegion(), moved.UpdateRegion());
    }
    EXPECT_EQ(unseen.Image(), moved.Image());
  }
}

// A row found of one colour at a scroll is not compared again until it is
// drawn into; whatever is done to it, the pixels are those of a surface
// whose rows are all looked at anew at each step (Image, a way in for
// writing, makes it forget them).
TEST(Surface, RowsKnownPlainEndAsRowsLookedAtAnew) {
  struct Step {
    enum { Scroll, Glyph, Band, Erase, Resize } what;
    int a = 0, b = 0;  // scroll: dx, dy; glyph: where; band: top, height; erase: x, width; resize: size
    QRgb colour = 0;   // of a band
  };
  const QRgb kBlack = qRgb(0, 0, 0);
  const QRgb kGrey = qRgb(90, 90, 90);
  const struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"a glyph drawn into plain rows moves with the next scroll",
       {{Step::Scroll, -18}, {Step::Glyph, 82, 3}, {Step::Scroll, -18}, {Step::Glyph, 82, 10}, {Step::Scroll, -9}}},
      {"a band of another colour, then a strip of it erased",
       {{Step::Band, 20, 6, kBlack}, {Step::Scroll, -18}, {Step::Erase, 82, 18}, {Step::Scroll, -18},
        {Step::Scroll, -9}}},
      {"a band erased across, then drawn into again",
       {{Step::Band, 4, 8, kGrey}, {Step::Scroll, -18}, {Step::Erase, 0, 100}, {Step::Scroll, -9},
        {Step::Band, 6, 2, kBlack}, {Step::Scroll, -9}, {Step::Glyph, 40, 0}, {Step::Scroll, -18}}},
      {"a glyph carried down into plain rows",
       {{Step::Scroll, -18}, {Step::Glyph, 82, 0}, {Step::Scroll, 0, 12}, {Step::Scroll, -18}, {Step::Scroll, 5, -3},
        {Step::Scroll, -18}}},
      {"rows kept by a resize, and rows it adds",
       {{Step::Glyph, 10, 2}, {Step::Resize, 120, 40}, {Step::Scroll, -18}, {Step::Glyph, 100, 26},
        {Step::Resize, 80, 30}, {Step::Scroll, -9}}},
      {"back to the right",
       {{Step::Glyph, 90, 5}, {Step::Scroll, -18}, {Step::Scroll, 7}, {Step::Band, 0, 30, kGrey}, {Step::Scroll, 9}}},
  };
  std::vector<BYTE> glyph(2 * 16);
  for (std::size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<BYTE>(i * 37 + 11);
  // 100 bits fill 12.5 bytes, so a row takes 13. With each bit clear, the drawing paints its whole
  // part in the colour given for clear bits.
  const std::vector<BYTE> clear(13 * 30);  // a row of 100 clear bits per line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface known(QSize(100, 30), kWindow);
    Surface anew(QSize(100, 30), kWindow);
    known.BeginPaint();  // so that what follows erases strips
    anew.BeginPaint();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = c.steps[i];
      anew.Image();
      for (Surface* s : {&known, &anew}) {
        switch (step.what) {
          case Step::Scroll: s->Scroll(step.a, step.b); break;
          case Step::Glyph:
            // Unlike the test before, the clip is the whole surface, so the glyph is drawn whether
            // or not anything is pending there.
            s->Draw({glyph, 16, 16, 2, qRgb(255, 255, 255), kBlack, QPoint(step.a, step.b), QRect(0, 0, 16, 16),
                     QRegion(s->Bounds())});
            break;
          case Step::Band:
            s->Draw({clear, 100, 30, 13, step.colour, kBlack, QPoint(0, step.a), QRect(0, 0, 100, step.b),
                     QRegion(s->Bounds())});
            break;
          case Step::Erase:
            s->Invalidate(QRect(step.a, 0, step.b, s->Size().height()), true);
            s->BeginPaint();
            break;
          case Step::Resize: s->Resize(QSize(step.a, step.b)); break;
        }
      }
      // Read through Pixels: by the note above, asking known for Image would make it forget its
      // rows, and the two surfaces would then be treated alike.
      EXPECT_EQ(known.Pixels(), anew.Pixels());
    }
  }
}

}  // namespace
