/*
 * Packs small GB2312 dictionary texts into one buffer, the hanzi of a line followed by the line's
 * number, and looks patterns up in it. The first tests pin down the packed bytes, the
 * even-distance rule of the linear search and what becomes of odd lines. The last ones take the
 * linear search as the reference and ask the index built from the same buffer to answer alike,
 * also for buffers written by hand.
 */
#include "reader/dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<BYTE> Pack(const std::string& file) {
  return PackDictionary({reinterpret_cast<const BYTE*>(file.data()), file.size()});
}

std::string AsString(const std::vector<BYTE>& packed) { return {packed.begin(), packed.end()}; }

// The search is given no lengths: the pattern ends at its first zero byte and the buffer at its
// final one.
std::int16_t Lookup(const std::vector<BYTE>& packed, const std::string& pattern) {
  return SearchDictionary(packed.data(), pattern.c_str());
}

// Three lines: prefixes of two and three bytes; B0A2 stands twice.
const std::string kWorkedExample =
    "a \xB0\xA1\xB0\xA2\r\n"
    "ai \xB0\xAE\r\n"
    "xx \xA1\xB0\xB0\xA2\r\n";

// The expected literals are split before the digits because a hex escape takes in every hex digit
// that follows: \xA20000 would be a single escape.
TEST(PackDictionary, WorkedExamplePacksCharactersThenNumbers) {
  EXPECT_EQ(AsString(Pack(kWorkedExample)),
            std::string("\xB0\xA1\xB0\xA2" "0000" "\xB0\xAE" "0001" "\xA1\xB0\xB0\xA2" "0002") +
                std::string(1, '\0'));
}

// file defaults to the worked example, so only a row that needs another text gives a fourth value.
struct LookupCase {
  const char* name;
  std::string pattern;
  int expected;
  std::string file = kWorkedExample;
};

// Has to stay in the namespace of LookupCase, where GoogleTest finds it through the argument's
// type.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class WorkedExampleLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(WorkedExampleLookup, FindsTheFirstEntryAtAnEvenDistance) {
  EXPECT_EQ(Lookup(Pack(GetParam().file), GetParam().pattern), GetParam().expected);
}

// In the packed example A1 B0 stands at offset 1, across two characters, and at offset 14, where
// the third entry begins; only the even one counts, hence 2. B0 B0 stands at offset 15 alone,
// hence -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedExampleLookup,
    testing::Values(LookupCase{"FirstLineWins", "\xB0\xA2", 0},
                    LookupCase{"SecondLine", "\xB0\xAE", 1},
                    LookupCase{"StraddlingOccurrencePassedOver", "\xA1\xB0", 2},
                    LookupCase{"OnlyOccurrenceStraddles", "\xB0\xB0", -1},
                    LookupCase{"Absent", "\xB0\xA3", -1},
                    // A fourth line: the only entry holding C0A1, its number just before the final zero.
                    LookupCase{"OnlyInTheLastEntry", "\xC0\xA1", 3, kWorkedExample + "z \xC0\xA1\r\n"},
                    LookupCase{"EmptyPatternIsFirstEntry", "", 0},
                    LookupCase{"LeadByteAlone", "\xB0", 0},
                    LookupCase{"LeadByteOnlyOnLaterLine", "\xA1", 2},
                    LookupCase{"TrailBelow80NeverFound", "\xB0\x30", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchDictionary, RepeatedBytesRightAfterAStraddleAreFound) {
  // A1 B0 then B0 B0: the straddle at distance 1 must not hide B0 B0 at 2.
  const auto packed = Pack("x \xA1\xB0\xB0\xB0\r\ny \xB0\xB0\r\n");
  // A search that went on behind the whole straddling match, at offset 3, would miss offset 2 and
  // answer 1 from the second entry at offset 8.
  EXPECT_EQ(Lookup(packed, "\xB0\xB0"), 0);
}

TEST(SearchDictionary, LastCharacterOfTheLastEntry) {
  EXPECT_EQ(Lookup(Pack("a \xB0\xA1\r\nb \xC0\xA1\xC0\xA2\r\n"), "\xC0\xA2"), 1);
}

TEST(PackDictionary, LineOf199BytesIsReadWhole) {
  // 3 bytes of prefix, 193 of C1, one C2 and CR LF make 199. C1 C2 is the last of the 97
  // characters, so finding it shows that the end of the line was kept.
  const std::string line = "ab " + std::string(97 * 2 - 1, '\xC1') + "\xC2\r\n";
  ASSERT_EQ(line.size(), 199u);
  const auto packed = Pack(line + "b \xB0\xA1\r\n");
  EXPECT_EQ(Lookup(packed, "\xC1\xC2"), 0);
  EXPECT_EQ(Lookup(packed, "\xB0\xA1"), 1);
}

TEST(PackDictionary, LongerLineIsReadInPiecesThatTakeNumbersOfTheirOwn) {
  // 200 bytes: the first piece ends before its LF; the LF alone is a second
  // line without characters, so the next real line is number 2.
  const std::string line = "a " + std::string(98 * 2, '\xC1') + "\r\n";
  ASSERT_EQ(line.size(), 200u);
  EXPECT_EQ(Lookup(Pack(line + "b \xB0\xA1\r\n"), "\xB0\xA1"), 2);
}

// The last two bytes go as if they were CR LF: here they are C0 A3, so that character is lost
// while the two before it stay.
TEST(PackDictionary, LastLineWithoutLineEndLosesItsLastCharacter) {
  const auto packed = Pack("a \xB0\xA1\r\nb \xC0\xA1\xC0\xA2\xC0\xA3");
  EXPECT_EQ(Lookup(packed, "\xC0\xA1"), 1);
  EXPECT_EQ(Lookup(packed, "\xC0\xA2"), 1);
  EXPECT_EQ(Lookup(packed, "\xC0\xA3"), -1);
}

TEST(PackDictionary, LinesOutsideTheFormatChangeNoOtherEntry) {
  const std::string file =
      "a \xB0\xA1\r\n"        // 0
      "\r\n"                  // 1: empty
      "ascii only\r\n"        // 2: no character
      "c \xB0\xA2 x \xB0\xA3\r\n"  // 3: ASCII between characters
      "d \xB0\xA4\xB5\r\n"    // 4: a stray byte before the line end
      "e \xB0\xA5\n"          // 5: LF only, the character is dropped with it
      "f \xB0\xA6\r\n";       // 6
  const auto packed = Pack(file);
  for (const auto& [pattern, number] : std::initializer_list<std::pair<std::string, int>>{
           {"\xB0\xA1", 0}, {"\xB0\xA2", 3}, {"\xB0\xA3", 3}, {"\xB0\xA4", 4}, {"\xB0\xA6", 6}})
    EXPECT_EQ(Lookup(packed, pattern), number) << "pattern of entry " << number;
  // One entry of odd length would move all later ones to odd distances, where the search passes
  // over them.
  EXPECT_EQ(packed.size() % 2, 1u) << "entries stay even; only the final zero is odd";
}

TEST(PackDictionary, ZeroByteEndsTheLine) {
  // Built with its size because a plain C string would end at the zero in the middle; minus 1
  // drops only the literal's own terminator.
  static const char kFile[] = "a \xB0\xA1\xB0\xA2\0\xB0\xA3\r\nb \xC0\xA1\r\n";
  const auto packed = Pack(std::string(kFile, sizeof kFile - 1));
  EXPECT_EQ(Lookup(packed, "\xB0\xA1"), 0);
  EXPECT_EQ(Lookup(packed, "\xB0\xA3"), -1);
  EXPECT_EQ(Lookup(packed, "\xC0\xA1"), 1);
}

// Five digits after one character would make 7 bytes, so the number is padded to six: 010001. The
// 10001 filler lines add no entry but are counted, and bring the file to 80014 bytes.
TEST(PackDictionary, NumbersFrom10000KeepEntriesEven) {
  std::string file;
  for (int i = 0; i < 10002; ++i) file += i == 10001 ? "z \xC0\xA1\r\n" : "filler\r\n";
  const auto packed = Pack(file);
  EXPECT_GT(file.size(), 65536u);
  EXPECT_EQ(AsString(packed), std::string("\xC0\xA1" "010001") + std::string(1, '\0'));
  EXPECT_EQ(Lookup(packed, "\xC0\xA1"), static_cast<std::int16_t>(10001));
}

TEST(PackDictionary, EmptyFileIsTheFinalZeroAlone) {
  const auto packed = Pack("");
  EXPECT_EQ(packed, std::vector<BYTE>{0});
  EXPECT_EQ(Lookup(packed, "\xB0\xA1"), -1);
  // With no entry there is no number to give, so even the empty pattern fails here, though it
  // finds entry 0 in the worked example.
  EXPECT_EQ(Lookup(packed, ""), -1);
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (const char c : bytes) {
    // Cast to BYTE first: where char is signed, B0 would widen to FFFFFFB0 and not fit in digits.
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(static_cast<BYTE>(c)));
    out += digits;
  }
  return out.empty() ? "(empty)" : out;
}

// The index against the linear search, over every pattern of up to two
// bytes: it must be the same function of the buffer it was built from.
std::vector<std::string> PatternsTheIndexAnswersOtherwise(const std::vector<BYTE>& packed) {
  const DictionaryIndex index(packed.data());
  std::vector<std::string> wrong;
  // Keeps at most ten patterns so that a broken index still gives a readable failure.
  const auto check = [&](const std::string& pattern) {
    if (index.Find(pattern.c_str()) != SearchDictionary(packed.data(), pattern.c_str()) && wrong.size() < 10)
      wrong.push_back(Hex(pattern));
  };
  check("");
  // Starts at 1 because a zero byte would end the pattern early. With the empty one, 1 + 255 + 255
  // * 255 = 65281 patterns are compared.
  for (int first = 1; first < 256; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (int second = 1; second < 256; ++second) check({static_cast<char>(first), static_cast<char>(second)});
  }
  return wrong;
}

// Goes round the packer, so the entries may have any shape; only the final zero the search relies
// on is added.
std::vector<BYTE> Raw(const std::string& bytes) {
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  buffer.push_back(0);
  return buffer;
}

TEST(DictionaryIndex, AnswersAsTheSearchForEveryPatternOfTheShippedDictionary) {
  std::ifstream in(SPEAK_DATA_DIR "/speak.GB", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  // An unopened file would read as empty, and the comparison would then pass on a dictionary
  // without entries.
  ASSERT_GT(file.size(), 10000u);
  EXPECT_THAT(PatternsTheIndexAnswersOtherwise(Pack(file)), testing::IsEmpty());
}

TEST(DictionaryIndex, AnswersAsTheSearchForEveryPatternOfOddBuffers) {
  // Packed files, and buffers the packer never makes: the search reads any
  // zero-ended buffer, and so must the index.
  const std::pair<const char*, std::vector<BYTE>> buffers[] = {
      {"worked example", Pack(kWorkedExample)},
      {"empty", Pack("")},
      {"repeats and straddles", Pack("x \xA1\xB0\xB0\xB0\r\ny \xB0\xB0\xB0\xA1\r\nz \xB0\xA1\r\n")},
      {"odd length", Raw("\xB0\xA1" "0001" "\xC0")},
      {"blanks, signs and characters after the number",
       Raw("\xB0\xA1 \t-0005\xC1\xC1+12\xB0\xA1\t 7  \xC2\xC2-")},
      {"digits first, a number past 16 bits", Raw("12\xB0\xA1" "070000\xB0\xA2" "99")},
      {"ASCII letters", Raw("ab\xB0\xA1" "cd0003ab")},
  };
  // Only agreement is asked for, not a particular answer: 70000 does not fit the 16-bit result,
  // and the index must give whatever the search gives.
  for (const auto& [name, buffer] : buffers)
    EXPECT_THAT(PatternsTheIndexAnswersOtherwise(buffer), testing::IsEmpty()) << name;
}

}  // namespace
