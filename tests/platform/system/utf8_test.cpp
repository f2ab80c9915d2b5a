/*
 * Checks over two tables of rows that the validity test takes well-formed UTF-8 and turns down
 * malformed bytes, and that a GB2312 byte pair comes out as the expected UTF-8 or as the
 * replacement string.
 */
#include "platform/system/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(IsUtf8, AcceptsOnlyWellFormedUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII", "hello\r\n", true},
      {"hanzi", "你好，世界。", true},
      {"four bytes", "\xF0\xA0\x80\x80", true},
      {"stray byte", "a\xFF", false},
      {"cut short", "\xE4\xBD", false},
      {"GB2312", "\xC4\xE3\xBA\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.name;
}

TEST(Gb2312PairToUtf8, SpellsTheCharacterTheTickerShows) {
  struct Case {
    BYTE lead, trail;
    std::string utf8;
  };
  const Case cases[] = {
      {0xB0, 0xA1, "啊"}, {0xC4, 0xE3, "你"}, {0xA3, 0xBF, "？"},
      // The usual middle dot and dash, not U+30FB and U+2015.
      {0xA1, 0xA4, "·"}, {0xA1, 0xAA, "—"},
      {0xFF, 0xFF, kUtf8Replacement}, {0xB0, 0x20, kUtf8Replacement},
  };
  // The bytes are cast to int for the message because a BYTE would be printed as a character: 0xB0
  // shows as 176.
  for (const Case& c : cases)
    EXPECT_EQ(Gb2312PairToUtf8(c.lead, c.trail), c.utf8) << int(c.lead) << " " << int(c.trail);
}

}  // namespace
