/*
 * Checks the word file's parser, its tone and word lookups, and the cutting of a run of hanzi into
 * words. The lookups read one shared fixture, while the refusals parse small files spelled out in
 * GB2312 bytes. The cutting cases build a word file of their own over the fixture's syllables and
 * turn the cut back into UTF-8 to compare it with the table.
 */
#include "reader/word_file.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/word_cut.h"
#include "reader/word_fixture.h"

namespace {

std::optional<WordFile> Parse(const std::string& file) {
  return WordFile::Parse({reinterpret_cast<const BYTE*>(file.data()), file.size()});
}

// The text must be hanzi only: each takes two GB2312 bytes, and a one-byte ASCII letter would
// shift the pairs after it. Testing i + 1 rather than size() - 1 keeps an empty string from
// wrapping.
std::vector<Hanzi> HanziOf(std::string_view utf8) {
  const std::string gb = Gb(utf8);
  std::vector<Hanzi> run;
  for (std::size_t i = 0; i + 1 < gb.size(); i += 2)
    run.push_back(MakeHanzi(static_cast<BYTE>(gb[i]), static_cast<BYTE>(gb[i + 1])));
  return run;
}

// Built on the first call, from inside a running test, when the static tables its constructor
// reads already exist.
const WordFixture& Fixture() {
  static const WordFixture fixture;
  return fixture;
}

TEST(WordFile, TonesNameEachUnitsSyllableInEveryTone) {
  const WordFile& words = *Fixture().words;
  const auto unit = [](const char* s) { return static_cast<std::int16_t>(Fixture().Unit(s)); };
  EXPECT_EQ(words.ToneOf(unit("hao3")), 3);
  EXPECT_EQ(words.ToneOf(unit("yi5")), 5);
  EXPECT_EQ(words.InTone(unit("yi1"), 4), unit("yi4"));
  EXPECT_EQ(words.InTone(unit("bu4"), 2), unit("bu2"));
  EXPECT_EQ(words.InTone(unit("shu3"), 2), -1) << "the bank has no shu2";
  EXPECT_EQ(words.ToneOf(static_cast<std::int16_t>(Fixture().pinyin.size())), 0) << "past the last unit";
  EXPECT_EQ(words.ToneOf(-1), 0);
}

TEST(WordFile, WordsAtARunAreTheFilesWordsItStartsWithShortestFirst) {
  const WordFile& words = *Fixture().words;
  std::vector<WordMatch> matches;
  words.WordsAt(HanziOf("展览馆里"), matches);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].length, 2u);
  EXPECT_EQ(matches[0].cost, 800u);
  EXPECT_EQ(matches[1].length, 3u);
  EXPECT_EQ(matches[1].cost, 900u);
  EXPECT_EQ(matches[1].units, nullptr) << "展览馆 keeps its characters' own readings";

  // The vector still holds the two matches from above, so the expected size of 1 also shows that
  // WordsAt replaces what it finds there.
  words.WordsAt(HanziOf("银行"), matches);
  ASSERT_EQ(matches.size(), 1u);
  ASSERT_NE(matches[0].units, nullptr);
  // The fixture lists 行 first under xing2; the word's own line in the file is what gives hang2
  // here.
  EXPECT_EQ(matches[0].units[1], Fixture().Unit("hang2"));

  words.WordsAt(HanziOf("展"), matches);
  EXPECT_TRUE(matches.empty()) << "a run shorter than every word";
  words.WordsAt(HanziOf("行银"), matches);
  EXPECT_TRUE(matches.empty());
}

struct BrokenCase {
  const char* name;
  std::string file;
};

// GoogleTest finds this by argument-dependent lookup; without it the struct would be printed as
// raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenWordFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWordFile, IsRefusedWhole) { EXPECT_FALSE(Parse(GetParam().file).has_value()); }

// Unit 0 and 1 are a syllable in tones 1 and 2; B0A1 B0A2 is a word.
const std::string kHeader = "SALVOREN-WORDS 1 9000\r\n";
// The five fields are tones 1 to 5, with a dash for a tone that has no unit.
const std::string kTones = "T 0 1 - - -\r\n";

// Some cases pass a simple count and fail on a detail. AsciiInAWord keeps the word at an even four
// bytes; UnitOnNoToneLine has one unit per hanzi but names unit 2, which kTones lacks;
// UnitOnTwoToneLines gives unit 1 both tone 2 and tone 3. Each name becomes part of a test's name,
// so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWordFile,
    testing::Values(BrokenCase{"Empty", ""},
                    BrokenCase{"OtherName", "SALVOREN-WORD 1 9000\r\n"},
                    BrokenCase{"OtherVersion", "SALVOREN-WORDS 2 9000\r\n"},
                    BrokenCase{"CostNotANumber", "SALVOREN-WORDS 1 x\r\n"},
                    BrokenCase{"HeaderWithoutCost", "SALVOREN-WORDS 1\r\n"},
                    BrokenCase{"LastLineCutShort", kHeader + kTones + "\xB0\xA1\xB0\xA2 5"},
                    BrokenCase{"LineFeedAlone", kHeader + kTones + "\xB0\xA1\xB0\xA2 5\n\xB0\xA1\xB0\xA3 5\r\n"},
                    BrokenCase{"EmptyLine", kHeader + kTones + "\r\n"},
                    BrokenCase{"TwoBlanks", kHeader + kTones + "\xB0\xA1\xB0\xA2  5\r\n"},
                    BrokenCase{"NegativeCost", kHeader + kTones + "\xB0\xA1\xB0\xA2 -5\r\n"},
                    BrokenCase{"NoCost", kHeader + kTones + "\xB0\xA1\xB0\xA2\r\n"},
                    BrokenCase{"AsciiInAWord", kHeader + kTones + "\xB0\xA1x\xB0 5\r\n"},
                    BrokenCase{"HalfAHanzi", kHeader + kTones + "\xB0\xA1\xB0 5\r\n"},
                    BrokenCase{"PunctuationIsNoHanzi", kHeader + kTones + "\xA1\xA3\xB0\xA2 5\r\n"},
                    BrokenCase{"Unsorted", kHeader + kTones + "\xB0\xA1\xB0\xA3 5\r\n\xB0\xA1\xB0\xA2 5\r\n"},
                    BrokenCase{"TwiceTheSameWord", kHeader + kTones + "\xB0\xA1\xB0\xA2 5\r\n\xB0\xA1\xB0\xA2 6\r\n"},
                    BrokenCase{"UnitsFewerThanHanzi", kHeader + kTones + "\xB0\xA1\xB0\xA2 5 1\r\n"},
                    BrokenCase{"UnitsMoreThanHanzi", kHeader + kTones + "\xB0\xA1\xB0\xA2 5 1 0 1\r\n"},
                    BrokenCase{"UnitOnNoToneLine", kHeader + kTones + "\xB0\xA1\xB0\xA2 5 1 2\r\n"},
                    BrokenCase{"UnitOnTwoToneLines", kHeader + kTones + "T - - 1 - -\r\n"},
                    BrokenCase{"ToneLineOfFourTones", kHeader + "T 0 1 - -\r\n"},
                    BrokenCase{"ToneLineWithAWord", kHeader + "T 0 1 - - x\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordFile, TheSmallestWellFormedFilesParse) {
  EXPECT_TRUE(Parse(kHeader).has_value());
  // A word may be a single hanzi and may cost 0, and it sorts before a longer word it begins. The
  // string is a temporary, gone before the checks below read the result.
  const auto words = Parse(kHeader + kTones + "\xB0\xA1 0\r\n\xB0\xA1\xB0\xA2 5 1 0\r\n");
  ASSERT_TRUE(words.has_value());
  EXPECT_EQ(words->UnknownCost(), 9000u);
  EXPECT_EQ(words->InTone(0, 2), 1);
}

struct CutCase {
  const char* name;
  std::vector<std::string> words;
  const char* text;
  const char* cut;  // words apart by '|'
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutWordsTable : public testing::TestWithParam<CutCase> {};

TEST_P(CutWordsTable, TakesTheCheapestPath) {
  const std::string file = MakeWordFile(Fixture(), GetParam().words, 10000);
  const auto words = Parse(file);
  ASSERT_TRUE(words.has_value());
  const std::vector<Hanzi> run = HanziOf(GetParam().text);
  std::string cut;
  // The hanzi are fetched through start and length, so a gap or an overlap between words would
  // show in the joined text.
  for (const CutWord& word : CutWords(*words, run)) {
    if (!cut.empty()) cut += "|";
    for (std::size_t i = 0; i < word.length; ++i) {
      const Hanzi h = run[word.start + i];
      cut += Utf8(std::string{static_cast<char>(h >> 8), static_cast<char>(h & 0xFF)});
    }
  }
  EXPECT_EQ(cut, GetParam().cut);
}

// A hanzi with no entry costs 10000. In UnknownHanziCostMost, 银行 and 走 make 10300 against 10400
// for 银 and 行走; adding 银 at 10 brings the second path down to 410. 展览馆 at 900 beats 800 + 150, but
// loses to 10 + 10 + 50. At 100 against 50 + 50 the longer word wins the tie, and at 101 it loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutWordsTable,
    testing::Values(CutCase{"NoWordsOneByOne", {}, "银行走", "银|行|走"},
                    CutCase{"UnknownHanziCostMost", {"银行 300", "行走 400"}, "银行走", "银行|走"},
                    CutCase{"ASingleHanziOfItsOwnTurnsThePath", {"银行 300", "行走 400", "银 10"}, "银行走", "银|行走"},
                    CutCase{"LongestWordWhenCheapest", {"展览 800", "展览馆 900", "馆 150"}, "展览馆", "展览馆"},
                    CutCase{"ShorterWordsWhenCheaper", {"展览 800", "展览馆 900", "馆 50", "展 10", "览 10"}, "展览馆",
                            "展|览|馆"},
                    CutCase{"EqualCostsTakeTheLongerWordFirst", {"你好 100", "你 50", "好 50"}, "你好", "你好"},
                    CutCase{"OneMoreAndTheSinglesWin", {"你好 101", "你 50", "好 50"}, "你好", "你|好"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
