#include "display/glyph_index.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  BYTE lead;
  BYTE trail;
  std::int16_t rowGap;
  std::uint16_t record;
  std::uint32_t offset;
};

// Row gaps: 0 for 87 rows, 6 for 81 rows, -7 for all 94, 87 for less than one row.
const Case kCases[] = {
    {0xA1, 0xA1, 0, 0, 0},
    {0xA9, 0xFE, 0, 845, 27'040},
    {0xAF, 0xFE, 0, 1409, 45'088},
    {0xB0, 0xA1, 0, 1410, 45'120},
    {0xF7, 0xFE, 0, 8177, 261'664},
    {0xA1, 0xA1, 6, 0, 0},
    {0xA9, 0xFE, 6, 845, 27'040},
    {0xAF, 0xFE, 6, 1409, 45'088},
    {0xB0, 0xA1, 6, 846, 27'072},
    {0xF7, 0xFE, 6, 7613, 243'616},
    // The empty rows 10 to 15 of an 81-row file land on rows 16 to 21.
    {0xAA, 0xA1, 6, 846, 27'072},
    {0xAA, 0xFE, 6, 939, 30'048},
    // All 94 rows: rows from 16 on come from 7 rows further on; 1 to 15 stay.
    {0xB0, 0xA1, -7, 2068, 66'176},
    {0xB7, 0xA1, 0, 2068, 66'176},
    {0xAF, 0xFE, -7, 1409, 45'088},
    // Lead bytes below 0xA1 wrap to large rows, which the gap moves too.
    {0xA0, 0xFF, 0, 0, 0},
    {0xA0, 0xFF, 6, 64'972, 2'079'104},
    {0xB0, 0xA1, 87, 58'768, 1'880'576},
    // Trail bytes below 0xA1 reach back into the row before.
    {0xB0, 0xA0, 0, 1409, 45'088},
    {0xB0, 0x80, 0, 1377, 44'064},
    {0xA1, 0xA0, 0, 65'535, 2'097'120},
    {0xA1, 0x00, 0, 65'375, 2'092'000},
    // Row 88 of an 87-row file: the end of the file.
    {0xF8, 0xA1, 0, 8178, 261'696},
};

TEST(GlyphIndex, RecordNumberAndOffset) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << "lead " << int{c.lead} << " trail "
                                    << int{c.trail} << std::dec << " row gap " << c.rowGap);
    const std::uint16_t record = GlyphRecordNumber(c.lead, c.trail, c.rowGap);
    EXPECT_EQ(record, c.record);
    EXPECT_EQ(GlyphRecordOffset(record), c.offset);
  }
}

}  // namespace
