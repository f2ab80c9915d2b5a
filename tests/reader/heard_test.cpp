// Sentences read by word through the reading step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/number_reading.h"
#include "reader/reading_step.h"
#include "reader/text_in_memory.h"
#include "reader/word_fixture.h"

namespace {

// Built at the first call and then shared by all the tests here; it is const, so a test that needs
// another dictionary makes its own from a copy of the file.
const WordFixture& Fixture() {
  static const WordFixture fixture;
  return fixture;
}

// Each step as its cell's character ('_': none) '=' the syllable heard,
// '.' for a silent character, which begins a pause, '·' for one that does not.
std::string Describe(const ReadingStep& step) {
  // A step without bytes is a syllable that no character of the text stands for, such as the bai3
  // in 123. The cell's bytes are GB2312 and are turned into UTF-8 to match the expectations.
  const std::string cell = step.length == 0 ? "_" : Utf8(std::string(step.bytes.data(), step.length));
  if (step.kind == ReadingStep::Kind::kSilent) return cell + (step.beginsPause ? "=." : "=·");
  // The unit is the entry number found in the dictionary, and pinyin maps it back to a syllable
  // with its tone digit, 5 being the neutral tone.
  return cell + "=" + Fixture().pinyin.at(static_cast<std::size_t>(step.unit));
}

// A test may pass its own dictionary, but the words are still the fixture's, and Describe still
// names units by the fixture's table. Such a dictionary must therefore keep the line numbers of
// the original.
std::string Heard(std::string_view utf8, const DictionaryIndex& dictionary = *Fixture().dictionary) {
  TextInMemory text(Gb(utf8));
  ReadingCursor cursor(text, dictionary, Fixture().words.get());
  std::string heard;
  // The end step leaves the loop before Describe sees it; Describe knows only silent and spoken
  // steps and would look up a unit for it.
  for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd;)
    heard += (heard.empty() ? "" : " ") + Describe(step);
  return heard;
}

struct HeardCase {
  const char* name;
  const char* text;
  const char* heard;
};

void PrintTo(const HeardCase& c, std::ostream* os) { *os << c.name; }

class SentencesHeard : public testing::TestWithParam<HeardCase> {};

TEST_P(SentencesHeard, AsPeopleSayThem) { EXPECT_EQ(Heard(GetParam().text), GetParam().heard); }

// A third tone before another changes only inside a word: 美好 gives mei2 hao3, 好美 keeps both. The
// change needs a syllable to play, so 鼠 stays shu3 when there is no shu2. A hanzi without a
// reading cuts the run, which leaves the last 行 of 银行里行 alone with its own xing2.
INSTANTIATE_TEST_SUITE_P(
    Words, SentencesHeard,
    testing::Values(HeardCase{"WordReading", "银行", "银=yin2 行=hang2"},
                    HeardCase{"OwnReadingInAnotherWord", "行走", "行=xing2 走=zou3"},
                    HeardCase{"OwnReadingAlone", "行", "行=xing2"},
                    HeardCase{"WordReadingOfTheFirstHanzi", "重新", "重=chong2 新=xin1"},
                    HeardCase{"HanziTheDictionaryLacksEndsTheRun", "银行里行", "银=yin2 行=hang2 里=. 行=xing2"},
                    HeardCase{"ThirdToneBeforeThirdInAWord", "你好", "你=ni2 好=hao3"},
                    HeardCase{"ThirdTonesAcrossAWordOfThree", "展览馆", "展=zhan2 览=lan2 馆=guan3"},
                    HeardCase{"NoThirdToneChangeAcrossWords", "好美", "好=hao3 美=mei3"},
                    HeardCase{"ThirdToneWordOfTwo", "美好", "美=mei2 好=hao3"},
                    HeardCase{"AToneTheBankLacksKeepsTheCitation", "鼠好", "鼠=shu3 好=hao3"}),
    [](const auto& info) { return std::string(info.param.name); });

// 一 is yi2 before a fourth tone and yi4 before the others, as in 一万, 一天 and 一百. The tone that
// counts is the hanzi's own: 个 is heard as ge5 in 一个 but is ge4 by itself, hence yi2. 不 becomes
// bu2 before a fourth tone and otherwise stays bu4; between two equal words both turn neutral.
INSTANTIATE_TEST_SUITE_P(
    YiAndBu, SentencesHeard,
    testing::Values(HeardCase{"YiBeforeANeutralCountsItsOwnTone", "一个", "一=yi2 个=ge5"},
                    HeardCase{"YiBeforeAFirstTone", "一天", "一=yi4 天=tian1"},
                    HeardCase{"YiAfterDi", "第一", "第=di4 一=yi1"},
                    HeardCase{"YiAlone", "一", "一=yi1"},
                    HeardCase{"YiEndingAWord", "之一", "之=zhi1 一=yi1"},
                    HeardCase{"YiSecondOfAWordOfTong", "统一", "统=tong3 一=yi1"},
                    HeardCase{"YiEndingAWordAfterZhe", "这一天", "这=zhe4 一=yi4 天=tian1"},
                    HeardCase{"YiBetweenTheSameVerb", "看一看", "看=kan4 一=yi5 看=kan4"},
                    HeardCase{"YiBeforeAnotherNumeral", "一二", "一=yi1 二=er4"},
                    HeardCase{"YiBeforeBaiChanges", "一百", "一=yi4 百=bai3"},
                    HeardCase{"YiBeforeWan", "一万", "一=yi2 万=wan4"},
                    HeardCase{"YiYue", "一月", "一=yi1 月=yue4"},
                    HeardCase{"ADatesYiRi", "月1日", "月=yue4 1=yi1 日=ri4"},
                    HeardCase{"BuBeforeAFourthTone", "不是", "不=bu2 是=shi4"},
                    HeardCase{"BuBetweenTheSameWord", "好不好", "好=hao3 不=bu5 好=hao3"},
                    HeardCase{"BuBeforeAThirdTone", "不好", "不=bu4 好=hao3"},
                    HeardCase{"BuEndingTheRun", "是不", "是=shi4 不=bu4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each byte of the number keeps its cell, and syllables without a character get steps of their
// own. In 10:30 the 1 is heard as shi2, the 0 is silent, the colon is dian3, the 3 is followed by
// an added shi2, and fen1 closes the time. A leading ten drops its yi, but 110 says yi1 shi2. In
// 3.5% the three syllables bai3 fen1 zhi1 come before the first digit, and the sign itself is
// silent.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SentencesHeard,
    testing::Values(
        HeardCase{"Cardinal", "123", "1=yi4 _=bai3 2=er4 _=shi2 3=san1"},
        HeardCase{"YearDigitByDigit", "2026年", "2=er4 0=ling2 2=er4 6=liu4 年=nian2"},
        HeardCase{"TwoDigitsBeforeNianAreACardinal", "20年", "2=er4 _=shi2 0=· 年=nian2"},
        HeardCase{"DecimalPercent", "3.5%", "_=bai3 _=fen1 _=zhi1 3=san1 .=dian3 5=wu3 %=·"},
        HeardCase{"ThousandsSeparator", "1,000", "1=yi4 _=qian1 ,=· 0=· 0=· 0=·"},
        HeardCase{"Time", "10:30", "1=shi2 0=· :=dian3 3=san1 _=shi2 0=· _=fen1"},
        HeardCase{"TimeWithAZeroMinute", "08:05", "0=· 8=ba1 :=dian3 0=ling2 5=wu3 _=fen1"},
        HeardCase{"TimeOnTheHour", "1:00", "1=yi1 :=dian3 0=· 0=·"},
        HeardCase{"DottedVersion", "6.1.2", "6=liu4 .=dian3 1=yi1 .=dian3 2=er4"},
        HeardCase{"DottedEndingInOne", "2.1", "2=er4 .=dian3 1=yi1"},
        HeardCase{"Negative", "-5", "-=fu4 5=wu3"},
        HeardCase{"FullWidthMinus", "－5", "－=fu4 5=wu3"},
        HeardCase{"RangeIsNoNegative", "3-5", "3=san1 -=. 5=wu3"},
        HeardCase{"DigitsInAWordOfLetters", "ext4", "e=. x=. t=. 4=."},
        HeardCase{"DigitsBeforeLetters", "3d", "3=. d=."},
        HeardCase{"LongRunDigitByDigit", "138001380006",
                  "1=yi1 3=san1 8=ba1 0=ling2 0=ling2 1=yi1 3=san1 8=ba1 0=ling2 0=ling2 0=ling2 6=liu4"},
        HeardCase{"EightDigitsStillACardinal", "20000000", "2=liang3 _=qian1 0=· 0=· 0=· _=wan4 0=· 0=· 0=· 0=·"},
        HeardCase{"LiangBeforeQian", "2200", "2=liang3 _=qian1 2=liang3 _=bai3 0=· 0=·"},
        HeardCase{"ErBeforeShi", "22", "2=er4 _=shi2 2=er4"},
        HeardCase{"ShiErWan", "120000", "1=shi2 2=er4 _=wan4 0=· 0=· 0=· 0=·"},
        HeardCase{"ZeroInside", "10005", "1=yi2 _=wan4 0=ling2 0=· 0=· 5=wu3"},
        HeardCase{"ZerosEndingTheUpperGroup", "10001000", "1=yi4 _=qian1 0=· 0=· 0=· _=wan4 1=yi4 _=qian1 0=· 0=· 0=·"},
        // A cardinal is one word: 五百 wu2 bai3.
        HeardCase{"ZeroOpeningTheLowerGroup", "10000500", "1=yi4 _=qian1 0=· 0=· 0=· _=wan4 0=ling2 5=wu2 _=bai3 0=· 0=·"},
        HeardCase{"YiShi", "110", "1=yi4 _=bai3 1=yi1 _=shi2 0=·"},
        HeardCase{"Zero", "0", "0=ling2"},
        HeardCase{"LeadingZeroDigitByDigit", "007", "0=ling2 0=ling2 7=qi1"},
        HeardCase{"DecimalBelowOne", "0.5", "0=ling2 .=dian3 5=wu3"},
        HeardCase{"SeparatorsReachYi", "1,000,001,000",
                  "1=shi2 ,=· 0=· _=yi4 0=ling2 0=· ,=· 0=· 0=· 1=yi4 _=qian1 ,=· 0=· 0=· 0=·"},
        HeardCase{"HundredMillions", "100,000,000", "1=yi2 _=yi4 0=· 0=· ,=· 0=· 0=· 0=· ,=· 0=· 0=· 0=·"},
        HeardCase{"BadSeparatorEndsTheNumber", "1,2", "1=yi1 ,=. 2=er4"},
        HeardCase{"NumberBeforeAHanzi", "1个", "1=yi2 个=ge4"},
        HeardCase{"NumberInsideHanzi", "第2个", "第=di4 2=er4 个=ge4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The script leaves out the end of the text, which the test asks for after the last entry.
struct ScriptCase {
  const char* name;
  const char* text;
  // The steps in order; "Skip" and "Cancel" are given to the cursor there.
  std::vector<std::string> script;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class SkipAndCancelByWord : public testing::TestWithParam<ScriptCase> {};

TEST_P(SkipAndCancelByWord, DropWhatWasPlannedAhead) {
  TextInMemory text(Gb(GetParam().text));
  ReadingCursor cursor(text, *Fixture().dictionary, Fixture().words.get());
  std::size_t k = 0;
  // Any entry other than the two commands is the expected description of the next step, so a
  // command takes effect exactly between the steps around it.
  for (const std::string& entry : GetParam().script) {
    if (entry == "Skip")
      cursor.Skip();
    else if (entry == "Cancel")
      cursor.Cancel();
    else
      EXPECT_EQ(Describe(cursor.Next()), entry) << "step " << k++;
  }
  // After Cancel this shows that nothing more comes, neither the planned syllables nor the next
  // line: 123 and a following 5 end after the yi4. After Skip it shows that the rest of the text
  // was used up.
  EXPECT_EQ(cursor.Next().kind, ReadingStep::Kind::kEnd);
}

// Skip goes on behind the next line end, whether the cursor has already read that far or not. The
// 行 on the second line is then heard as xing2, since the word 银行 before it no longer plays a part.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipAndCancelByWord,
    testing::Values(ScriptCase{"SkipWithTheLineEndPlannedAhead", "银行123\n行", {"银=yin2", "Skip", "行=xing2"}},
                    ScriptCase{"SkipWithTheLineEndStillInTheText", "银行，走走\n行", {"银=yin2", "Skip", "行=xing2"}},
                    ScriptCase{"SkipAfterASyllableWithNoCell", "123\n5", {"1=yi4", "_=bai3", "Skip", "5=wu3"}},
                    ScriptCase{"SkipInALineWithNoEnd", "银行走", {"银=yin2", "Skip"}},
                    ScriptCase{"CancelInsideANumber", "123\n5", {"1=yi4", "Cancel"}},
                    ScriptCase{"CancelInsideAWord", "银行走\n行", {"银=yin2", "Cancel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadByCharacter, WithoutAWordFileDigitsAreSilentAndEachHanziHasItsOwnReading) {
  TextInMemory text(Gb("银行12一个"));
  ReadingCursor cursor(text, *Fixture().dictionary, nullptr);
  std::string heard;
  for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd;)
    heard += (heard.empty() ? "" : " ") + Describe(step);
  // With the word file the same hanzi give hang2, yi2 and ge5. Here the digits also begin pauses,
  // like any character without a reading.
  EXPECT_EQ(heard, "银=yin2 行=xing2 1=. 2=. 一=yi1 个=ge4");
}

TEST(NumeralsTheDictionaryLacks, FallBackOrLeaveTheirCellSilent) {
  // 两 and 负 moved to hanzi of their own: neither has a reading left.
  std::string file = Fixture().dictionaryFile;
  // Changes the hanzi but not the number of lines, so the other entries keep the units that the
  // fixture's table names. If an entry were not found, replace would throw at the position npos
  // and the test would fail.
  for (const auto& [from, to] : {std::pair{Gb("liang3 两"), Gb("liang3 俩")}, std::pair{Gb("fu4 负"), Gb("fu4 付")}})
    file.replace(file.find(from), from.size(), to);
  const std::vector<BYTE> packed = PackDictionary({reinterpret_cast<const BYTE*>(file.data()), file.size()});
  const DictionaryIndex dictionary(packed.data());
  // The fixture's own dictionary gives liang3 before qian1, as in 2200, so er4 here can only come
  // from the fallback.
  EXPECT_EQ(Heard("2000", dictionary), "2=er4 _=qian1 0=· 0=· 0=·") << "两 said as 二";
  EXPECT_EQ(Heard("-5", dictionary), "-=· 5=wu3") << "no 负: the minus shown silently, beginning no pause";
}

TEST(ReadByWord, DigitsGoOnBeingReadPastARunCutForRoom) {
  // Longer than one run by 100 digits, so the rest of the number reaches the cursor in a later run
  // and must not be taken for a new number with a value of its own.
  const std::string digits(kWordRunBytes + 100, '7');
  TextInMemory text(digits);
  ReadingCursor cursor(text, *Fixture().dictionary, Fixture().words.get());
  std::size_t spoken = 0, steps = 0;
  for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd; ++steps)
    spoken += step.kind == ReadingStep::Kind::kSpoken && step.unit == Fixture().Unit("qi1");
  // One step per digit rules out added syllables such as bai3 or wan4, which would have steps
  // without a cell.
  EXPECT_EQ(steps, digits.size());
  EXPECT_EQ(spoken, digits.size()) << "every 7 said, one by one";
}

}  // namespace

// The most sound a text can make is bounded by its bytes: a syllable is at
// most half a byte's share, a pause a whole one (a run of silent bytes
// before a syllable, or at the end). Numbers give the most syllables from
// the fewest bytes; every short text of their characters is tried, and
// long ones.
TEST(ReadByWord, NoTextYieldsMoreSyllablesThanItsBytesAllow) {
  // Counts what the cursor yields and compares it with the bytes, both sides multiplied by
  // kMostSyllablesPerByte to stay in whole numbers. For 21% that is six syllables, bai3 fen1 zhi1
  // er4 shi2 yi1, and no pause, against three bytes.
  const auto withinBound = [](const std::string& text) {
    TextInMemory memory(text);
    ReadingCursor cursor(memory, *Fixture().dictionary, Fixture().words.get());
    std::size_t syllables = 0, pauses = 0;
    bool pausePending = false;
    for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd;) {
      if (step.kind == ReadingStep::Kind::kSilent) {
        // Silent steps in a row make one pause at most, and only if one of them begins it; the
        // silent zeros inside a number make none.
        pausePending = pausePending || step.beginsPause;
      } else {
        ++syllables;
        // The pause is counted when a syllable ends it, the bool adding 0 or 1.
        pauses += pausePending;
        pausePending = false;
      }
    }
    // A silent run at the end of the text has no syllable behind it to count it.
    pauses += pausePending;
    return syllables + kMostSyllablesPerByte * pauses <= kMostSyllablesPerByte * text.size();
  };
  const std::string alphabet = "012%.:-,a";
  std::size_t tried = 0;
  std::vector<std::size_t> at;  // the text's characters, as places in the alphabet
  // Begins with the empty text and stops when a sixth place has been added.
  while (at.size() <= 5) {
    std::string text;
    for (const std::size_t i : at) text += alphabet[i];
    ASSERT_TRUE(withinBound(text)) << text;
    ++tried;
    // The next text: counting in the alphabet's base.
    std::size_t k = 0;
    while (k < at.size() && ++at[k] == alphabet.size()) at[k++] = 0;
    // Every place has overflowed and is 0 again, so the next text is one character longer: after
    // the nine single characters comes 00.
    if (k == at.size()) at.push_back(0);
  }
  // Nine characters give 1 + 9 + 81 + 729 + 6561 + 59049 texts; a mistake in the counting above
  // would show here and not pass as a smaller test.
  EXPECT_EQ(tried, 66430u) << "every text of up to five characters";
  // Longer than the loop can reach in most cases: percentages, grouped digits and times, where
  // many syllables come from few bytes.
  for (const char* text : {"21%", "-21%", "11111111%", "21212121%", "111,111,111,111%", "212,121,212,121", "23:59",
                           "1:21", "21.21%", "6.21.21", "2026\xC4\xEA", "121212121"})
    EXPECT_TRUE(withinBound(text)) << text;
  // Two percentages with a comma between them put a pause and added syllables into the same sum.
  EXPECT_TRUE(withinBound(Gb("你好21%，21%")));
}
