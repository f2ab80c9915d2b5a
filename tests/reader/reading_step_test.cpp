// The reading step over a text in memory and a small dictionary.
#include "reader/reading_step.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reader/text_in_memory.h"

namespace {

// B0A1, B0A2 and B0A3 are syllables 0, 1 and 2; A1A3 (a full stop) is in no line.
const std::string kDictionaryFile = "a \xB0\xA1\r\nb \xB0\xA2\r\nc \xB0\xA3\r\n";

#define X0 "\xB0\xA1"
#define X1 "\xB0\xA2"
#define X2 "\xB0\xA3"
#define STOP "\xA1\xA3"

DictionaryIndex SmallDictionary() {
  const std::vector<BYTE> packed =
      PackDictionary({reinterpret_cast<const BYTE*>(kDictionaryFile.data()), kDictionaryFile.size()});
  return DictionaryIndex(packed.data());
}

// "say B0A1 =A1B0 18 u0": kind, the bytes g_szChar gets, the word m_wChar
// gets, the cell width and, spoken, the unit.
std::string Describe(const ReadingStep& step) {
  if (step.kind == ReadingStep::Kind::kEnd) return "end";
  std::string bytes;
  for (std::size_t i = 0; i < step.length; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<BYTE>(step.bytes[i]));
    bytes += hex;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s %s =%04X %d", step.kind == ReadingStep::Kind::kSpoken ? "say" : "show",
                bytes.c_str(), static_cast<WORD>(step.character), step.cellWidth);
  std::string described = text;
  if (step.kind == ReadingStep::Kind::kSpoken) described += " u" + std::to_string(step.unit);
  return described;
}

struct StepCase {
  const char* name;
  std::string text;
  // The steps in order; "Skip" and "Cancel" are given to the cursor there.
  std::vector<std::string> script;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Steps, FollowTheText) {
  const DictionaryIndex dictionary = SmallDictionary();
  TextInMemory text(GetParam().text);
  ReadingCursor cursor(text, dictionary);
  std::size_t k = 0;
  for (const std::string& entry : GetParam().script) {
    if (entry == "Skip") {
      cursor.Skip();
    } else if (entry == "Cancel") {
      cursor.Cancel();
    } else {
      EXPECT_EQ(Describe(cursor.Next()), entry) << "step " << k;
      ++k;
    }
  }
  EXPECT_EQ(Describe(cursor.Next()), "end") << "and the end stays";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Steps,
    testing::Values(
        StepCase{"Ascii", "a!\r\n", {"show 61 =0061 9", "show 21 =0021 9", "show 0D =000D 9", "show 0A =000A 9", "end"}},
        StepCase{"Hanzi", X0 X1 X2, {"say B0A1 =A1B0 18 u0", "say B0A2 =A2B0 18 u1", "say B0A3 =A3B0 18 u2", "end"}},
        StepCase{"CharacterWithNoSyllable", X0 STOP X1,
                 {"say B0A1 =A1B0 18 u0", "show A1A3 =A3A1 18", "say B0A2 =A2B0 18 u1", "end"}},
        // The dictionary would answer the lead byte alone; it is not asked.
        StepCase{"LoneLeadByteAtTheEnd", X0 "\xB0", {"say B0A1 =A1B0 18 u0", "show B000 =00B0 18", "end"}},
        // As a pattern the pair is empty, which the first line holds.
        StepCase{"ZeroByteLeadsAPair", std::string("\0A", 2) + X1, {"say 0041 =4100 18 u0", "say B0A2 =A2B0 18 u1", "end"}},
        StepCase{"Empty", "", {"end"}},
        StepCase{"SkipMidRunGoesOnAfterTheLineEndInTheText", X0 X1 STOP "\r\n" X2,
                 {"say B0A1 =A1B0 18 u0", "Skip", "say B0A3 =A3B0 18 u2", "end"}},
        // The line end was read ahead with X1: the line after it is read.
        StepCase{"SkipWithTheLineEndReadAhead", X0 X1 "\n" X2 "\n" X0,
                 {"say B0A1 =A1B0 18 u0", "Skip", "say B0A3 =A3B0 18 u2", "show 0A =000A 9", "say B0A1 =A1B0 18 u0",
                  "end"}},
        // As a file read byte by byte would end the line.
        StepCase{"SkipStopsAtALineFeedThatIsASecondByte", X0 X1 "\xB0\n" X2,
                 {"say B0A1 =A1B0 18 u0", "Skip", "say B0A3 =A3B0 18 u2", "end"}},
        StepCase{"SkipAfterASilentCharacter", "a\nb\nc",
                 {"show 61 =0061 9", "Skip", "show 62 =0062 9", "show 0A =000A 9", "show 63 =0063 9", "end"}},
        StepCase{"SkipWithNoLineFeedAheadEnds", X0 X1 X2, {"say B0A1 =A1B0 18 u0", "Skip", "end"}},
        StepCase{"CancelMidRun", X0 X1 X2, {"say B0A1 =A1B0 18 u0", "Cancel", "end"}},
        StepCase{"CancelWithTheLineEndReadAhead", X0 "\n" X1, {"say B0A1 =A1B0 18 u0", "Cancel", "end"}},
        StepCase{"SkipAfterCancelDoesNotRead", X0 X1 "\n" X2, {"say B0A1 =A1B0 18 u0", "Cancel", "Skip", "end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepLookahead, ReadsUpToAndIncludingTheNextSilentCharacter) {
  const DictionaryIndex dictionary = SmallDictionary();
  TextInMemory text(X0 X1 STOP X2 "a" X0);
  ReadingCursor cursor(text, dictionary);
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"say B0A1 =A1B0 18 u0", 6}, {"say B0A2 =A2B0 18 u1", 6}, {"show A1A3 =A3A1 18", 6},
      {"say B0A3 =A3B0 18 u2", 9}, {"show 61 =0061 9", 9},      {"say B0A1 =A1B0 18 u0", 11}};
  for (const auto& [step, position] : expected) {
    EXPECT_EQ(Describe(cursor.Next()), step);
    EXPECT_EQ(text.position(), position) << "after " << step;
  }
  EXPECT_EQ(Describe(cursor.Next()), "end");
}

TEST(StepLookahead, ARunOfSpokenCharactersIsBounded) {
  const DictionaryIndex dictionary = SmallDictionary();
  std::string line;
  for (int i = 0; i < 40; ++i) line += X1;
  TextInMemory text(line);
  ReadingCursor cursor(text, dictionary);
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Describe(cursor.Next()), "say B0A2 =A2B0 18 u1") << "character " << i;
    EXPECT_EQ(text.position(), i < 32 ? kRunBytes : 80u) << "after character " << i;
  }
  EXPECT_EQ(Describe(cursor.Next()), "end");
}

TEST(StepLookahead, ALongSilentRunIsReadOneCharacterAhead) {
  const DictionaryIndex dictionary = SmallDictionary();
  TextInMemory text(X0 + std::string(1000, 'a') + X1);
  ReadingCursor cursor(text, dictionary);
  EXPECT_EQ(Describe(cursor.Next()), "say B0A1 =A1B0 18 u0");
  for (std::size_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(Describe(cursor.Next()), "show 61 =0061 9");
    ASSERT_EQ(text.position(), 3 + i) << "after silent character " << i;
  }
  EXPECT_EQ(Describe(cursor.Next()), "say B0A2 =A2B0 18 u1");
  EXPECT_EQ(Describe(cursor.Next()), "end");
}

}  // namespace
