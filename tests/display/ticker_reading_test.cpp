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

}  // namespace
