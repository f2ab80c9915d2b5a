// Texts as people have them, read through a text-mode CFile: what each
// form is taken for and the GB2312 bytes the reading loop gets.
#include "platform/system/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/file.h"
#include "support/temp_dir.h"

namespace {

// 床前明月光，疑是地上霜。
const std::string kPoemUtf8 =
    "\xE5\xBA\x8A\xE5\x89\x8D\xE6\x98\x8E\xE6\x9C\x88\xE5\x85\x89\xEF\xBC\x8C"
    "\xE7\x96\x91\xE6\x98\xAF\xE5\x9C\xB0\xE4\xB8\x8A\xE9\x9C\x9C\xE3\x80\x82";
const std::string kPoemGb =
    "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xA3\xAC\xD2\xC9\xCA\xC7\xB5\xD8\xC9\xCF\xCB\xAA\xA1\xA3";
const std::string kQuestion = "\xA3\xBF";

// UTF-16 of ASCII and BMP text given as UTF-8 (no surrogates needed here).
std::string Utf16(const std::string& utf8, bool littleEndian) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t n = 1;
    if (b >= 0xE0)
      c = b & 0x0F, n = 3;
    else if (b >= 0xC0)
      c = b & 0x1F, n = 2;
    for (std::size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

// What DetectTextEncoding makes of file, and how many of its bytes it read.
TextEncoding Detect(const std::string& file, std::size_t* read = nullptr) {
  std::size_t at = 0;
  const TextEncoding detected = DetectTextEncoding([&](std::span<char> into) {
    const std::size_t n = std::min(into.size(), file.size() - at);
    file.copy(into.data(), n, at);
    at += n;
    return n;
  });
  if (read != nullptr) *read = at;
  return detected;
}

struct Case {
  const char* name;
  std::string file;
  TextEncoding encoding;
  std::string read;  // what the reading loop gets
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kLe = "\xFF\xFE";
const std::string kBe = "\xFE\xFF";
const std::string kMark8 = "\xEF\xBB\xBF";

class TextForms : public testing::TestWithParam<Case> {};

TEST_P(TextForms, DetectedAndReadAsGb2312) {
  const Case& c = GetParam();
  TempDir temp;
  WriteFile(temp / "text", c.file);
  CFile file;
  ASSERT_TRUE(file.Open((temp / "text").c_str(), CFile::modeRead | CFile::typeText));
  std::string read(c.file.size() + 16, '\0');
  read.resize(file.Read(read.data(), static_cast<UINT>(read.size())));
  EXPECT_EQ(read, c.read);
  EXPECT_LE(read.size(), c.file.size()) << "never longer than the file";
  EXPECT_EQ(file.GetLength(), static_cast<std::int64_t>(c.file.size()));
  EXPECT_EQ(file.Seek(0, CFile::current), static_cast<std::int64_t>(c.file.size())) << "the file's own bytes";

  const TextEncoding detected = Detect(c.file);
  EXPECT_EQ(detected.form, c.encoding.form);
  EXPECT_EQ(detected.markBytes, c.encoding.markBytes);
  EXPECT_EQ(detected.simplify, c.encoding.simplify);
}

using F = TextForm;

INSTANTIATE_TEST_SUITE_P(
    Texts, TextForms,
    testing::Values(
        Case{"Gb2312", kPoemGb + "\r\n", {}, kPoemGb + "\r\n"},
        Case{"Utf8", kPoemUtf8 + "\r\n\r\nab\n", {F::Utf8, 0, false}, kPoemGb + "\r\n\r\nab\n"},
        Case{"Utf8WithMark", kMark8 + kPoemUtf8, {F::Utf8, 3, false}, kPoemGb},
        Case{"Utf16LE", kLe + Utf16(kPoemUtf8 + "\r\n", true), {F::Utf16LE, 2, false}, kPoemGb + "\r\n"},
        Case{"Utf16BE", kBe + Utf16(kPoemUtf8 + "\n", false), {F::Utf16BE, 2, false}, kPoemGb + "\n"},
        Case{"Gb2312BehindAUtf8Mark", kMark8 + kPoemGb, {F::Bytes, 3, false}, kPoemGb},
        // 們說話，乾淨。 -> 们说话，干净。: the phrase 乾淨 becomes 干净, not 乾净.
        Case{"Traditional",
             "\xE5\x80\x91\xE8\xAA\xAA\xE8\xA9\xB1\xEF\xBC\x8C\xE4\xB9\xBE\xE6\xB7\xA8\xE3\x80\x82",
             {F::Utf8, 0, true},
             "\xC3\xC7\xCB\xB5\xBB\xB0\xA3\xAC\xB8\xC9\xBE\xBB\xA1\xA3"},
        // 月 😀 € ⅰ ɑ: GBK has the last two, GB2312 has none of the four.
        Case{"OutsideGb2312",
             "\xE6\x9C\x88\xF0\x9F\x98\x80\xE2\x82\xAC\xE2\x85\xB0\xC9\x91",
             {F::Utf8, 0, true},
             "\xD4\xC2" + kQuestion + kQuestion + kQuestion + kQuestion},
        // 月·— : GB2312's table has U+30FB and U+2015 at A1A4 and A1AA.
        Case{"MiddleDotAndDash",
             "\xE6\x9C\x88\xC2\xB7\xE2\x80\x94",
             {F::Utf8, 0, false},
             "\xD4\xC2\xA1\xA4\xA1\xAA"},
        // 什么 in GB2312 is valid UTF-8 for ʲô: no CJK character, so bytes.
        Case{"ShortGb2312ThatIsValidUtf8", "\xCA\xB2\xC3\xB4", {}, "\xCA\xB2\xC3\xB4"},
        Case{"LoneSurrogateInUtf16",
             kLe + std::string("\x00\xD8\x41\x00", 4),
             {},
             kLe + std::string("\x00\xD8\x41\x00", 4)},
        Case{
            "OddLengthUtf16", kBe + std::string("\x00\x41\x00", 3), {}, kBe + std::string("\x00\x41\x00", 3)},
        Case{"Utf8ThenAStrayByte", kPoemUtf8 + "\xFF", {}, kPoemUtf8 + "\xFF"},
        Case{"Ascii", "plain\r\n", {}, "plain\r\n"}, Case{"Empty", "", {}, ""},
        Case{"MarkAlone", kLe, {F::Utf16LE, 2, false}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPieces, CutAtALineEndElseAtACharacter) {
  struct Row {
    const char* name;
    std::string pending;
    TextForm form;
    std::size_t end;
  } const rows[] = {
      {"after the last line feed", "ab\ncd\nef", F::Utf8, 6},
      {"whole characters", "ab\xE6\x9C\x88", F::Utf8, 5},
      {"an incomplete character waits", "ab\xE6\x9C", F::Utf8, 2},
      {"a four-byte lead alone waits", "a\xF0", F::Utf8, 1},
      {"UTF-16 line feed", std::string("a\0\n\0b\0", 6), F::Utf16LE, 4},
      {"UTF-16 high surrogate waits", std::string("a\0\x3D\xD8", 4), F::Utf16LE, 2},
      {"UTF-16 odd byte waits", std::string("\0a\0", 3), F::Utf16BE, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TextPieceEnd(r.pending, r.form, false), r.end);
    EXPECT_EQ(TextPieceEnd(r.pending, r.form, true), r.pending.size()) << "the end of the text takes all";
  }
}

// Characters cut by the 64 KB pieces, and the position as they are read.
TEST(TextPieces, LongTextsReadWholeAcrossPieces) {
  struct Row {
    const char* name;
    std::string file;
    std::string read;
  };
  std::string moons8, moonsGb;
  for (int i = 0; i < 30'000; ++i) moons8 += "\xE6\x9C\x88", moonsGb += "\xD4\xC2";  // 月, no line end
  // A surrogate pair (😀) across the first piece's end.
  std::string as16, as;
  for (int i = 0; i < 32'766; ++i) as16 += "a", as16 += '\0', as += "a";
  const Row rows[] = {
      {"UTF-8", moons8, moonsGb},
      {"UTF-16", kLe + as16 + std::string("\x3D\xD8\x00\xDE", 4) + std::string("b\0", 2),
       as + kQuestion + "b"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempDir temp;
    WriteFile(temp / "text", r.file);
    CFile file;
    ASSERT_TRUE(file.Open((temp / "text").c_str(), CFile::modeRead | CFile::typeText));
    std::string read;
    std::int64_t position = 0;
    for (char byte; file.Read(&byte, 1) == 1;) {
      read += byte;
      const std::int64_t now = file.Seek(0, CFile::current);
      ASSERT_GE(now, position);
      ASSERT_LE(now, file.GetLength());
      position = now;
    }
    EXPECT_TRUE(read == r.read) << "read " << read.size() << " bytes of " << r.read.size();
    EXPECT_EQ(position, file.GetLength());
  }
}

// Only the head of a text decides; what is wrong past it, or a character
// cut at the end of a text that grew, is a question mark, never bytes handed
// on to the simplifier.
TEST(TextPieces, FaultsPastTheHeadBecomeQuestionMarks) {
  const std::string head = "\xE6\x9C\x88" + std::string(kTextEncodingHeadBytes, 'a');  // 月aaa…
  const std::string headGb = "\xD4\xC2" + std::string(kTextEncodingHeadBytes, 'a');
  // 們: a traditional character, so the text is simplified.
  const std::string traditional = "\xE5\x80\x91";
  const std::string traditionalGb = "\xC3\xC7";  // 们
  struct Row {
    const char* name;
    std::string file;
    TextEncoding encoding;
    std::string read;
  } const rows[] = {
      {"a stray byte", head + "\xFF" + "b", {F::Utf8, 0, false}, headGb + kQuestion + "b"},
      {"an overlong form", head + "\xC0\x80" + "b", {F::Utf8, 0, false}, headGb + kQuestion + "b"},
      {"a character cut at the end", head + "\xE6\x9C", {F::Utf8, 0, false}, headGb + kQuestion},
      {"a cut character, simplified", traditional + head + "\xE6\x9C", {F::Utf8, 0, true},
       traditionalGb + headGb + kQuestion},
      {"Chinese only past the head", std::string(kTextEncodingHeadBytes, 'a') + "\xE6\x9C\x88", {},
       std::string(kTextEncodingHeadBytes, 'a') + "\xE6\x9C\x88"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::size_t at = 0;
    EXPECT_EQ(Detect(r.file, &at), r.encoding);
    EXPECT_LE(at, kTextEncodingHeadBytes) << "read past the head";
    TempDir temp;
    WriteFile(temp / "text", r.file);
    CFile file;
    ASSERT_TRUE(file.Open((temp / "text").c_str(), CFile::modeRead | CFile::typeText));
    std::string read(r.file.size() + 16, '\0');
    read.resize(file.Read(read.data(), static_cast<UINT>(read.size())));
    EXPECT_TRUE(read == r.read) << "read " << read.size() << " bytes of " << r.read.size() << ", ending "
                                << testing::PrintToString(read.substr(read.size() - std::min<std::size_t>(8, read.size())));
  }
}

TEST(TextPieces, SkipToTheEndOfAConvertedText) {
  TempDir temp;
  WriteFile(temp / "text", kPoemUtf8 + "\n" + kPoemUtf8);
  CFile file;
  ASSERT_TRUE(file.Open((temp / "text").c_str(), CFile::modeRead | CFile::typeText));
  char byte = 0;
  ASSERT_EQ(file.Read(&byte, 1), 1u);
  EXPECT_EQ(file.SeekToEnd(), file.GetLength());
  EXPECT_EQ(file.Read(&byte, 1), 0u);
}

}  // namespace
