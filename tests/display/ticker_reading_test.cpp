// The ticker as a narration leaves it: each character read, in order, at the
// right end of the line, spoken ones painted while their unit plays.
#include <gtest/gtest.h>

#include "platform/framework/native_window.h"
#include "reader/speak_view.h"
#include "support/fixture_font.h"
#include "support/narrator.h"
#include "support/pixel_picture.h"

namespace {

PictureRows Blank(int width) { return Filled(width, 16, ' '); }

PictureRows Glyph(int record) {
  const std::string bits = RecordOf(record);
  return Beside(BitRows(reinterpret_cast<const BYTE*>(bits.data()), 16, 16, 2), Blank(2));
}

PictureRows Letter(const std::string& c) { return Beside(SystemFontRows(c), Blank(1)); }

TEST(TickerReading, CellsAlongTheRightEndAreTheCharactersRead) {
  Narrator n(3 * 3200, FixtureFont(kRecords87));
  n.Narrate(X0 "a" STOP X1 X2);
  ASSERT_FALSE(n.Narrating());
  ASSERT_EQ(n.heard.size(), 3u);

  // From the head back: X2, X1, STOP, 'a', X0 (records of row 16 start at 1410).
  const std::vector<std::pair<int, PictureRows>> cells = {
      {18, Glyph(1412)}, {18, Glyph(1411)}, {18, Glyph(2)}, {9, Letter("a")}, {18, Glyph(1410)}};
  const QImage& pixels = n.view()->m_pNative->surface->Image();
  int right = n.client.right;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& [width, picture] = cells[i];
    right -= width;
    EXPECT_EQ(Picture(pixels, QRect(right, 9, width, 16), kFixtureWindowColour), Joined(picture))
        << "cell " << i << " from the head";
  }
}

// Off the screen the view keeps no pixels between looks; at the end it must
// show what the window on the screen shows, after a line many times its width.
TEST(TickerReading, HiddenViewEndsAsTheViewOnTheScreen) {
  // 171 pixels a round, 30 rounds: more than eight widths of the view.
  std::string text;
  for (int i = 0; i < 30; ++i) text += X0 "Ab1" X1 STOP "x y!" X2 "\r\n" STOP;
  const auto lastPicture = [&](bool onScreen) {
    Narrator n(3 * 3200, FixtureFont(kRecords87));
    QWidget* view = n.view()->m_pNative->widget;
    if (!onScreen) view->window()->hide();
    n.Play(text);
    for (int k = 0; n.Narrating() && k < 200; ++k) n.FinishUnit();
    EXPECT_FALSE(n.Narrating());
    EXPECT_EQ(n.heard.size(), 90u);
    EXPECT_EQ(view->isVisible(), onScreen);
    return n.view()->m_pNative->surface->Image().copy();
  };
  const QImage shown = lastPicture(true);
  const QImage hidden = lastPicture(false);
  EXPECT_EQ(hidden, shown);
  QImage blank(shown.size(), shown.format());
  blank.fill(kFixtureWindowColour);
  EXPECT_NE(shown, blank) << "nothing was drawn";
}

}  // namespace
