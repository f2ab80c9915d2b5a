// CFile's reads and seeks agree with the file, however small reads are mixed
// with large ones and seeks.
#include "platform/framework/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/temp_dir.h"

namespace {

std::string Take(CFile& file, UINT count) {
  std::string bytes(count, '\0');
  // Read returns the number of bytes it delivered; cutting the string to that length makes a short
  // read visible, and a read at the end gives an empty string.
  bytes.resize(file.Read(bytes.data(), count));
  return bytes;
}

// 3000 bytes whose runs repeat only every 251 bytes.
std::string ByteSoup() {
  std::string contents;
  // 251 is prime, so the 251 values of one period are all different: 0, 7, 14 and so on, with i =
  // 36 giving 252 % 251 = 1. A read that starts a few bytes off therefore cannot match by chance,
  // as it could with text that repeats sooner.
  for (int i = 0; i < 3000; ++i) contents += static_cast<char>(i * 7 % 251);
  return contents;
}

TEST(CFile, ReadsAndSeeksAgreeWithTheFile) {
  TempDir temp;
  std::string contents;
  for (int i = 0; i < 3000; ++i) contents += static_cast<char>('a' + i % 26);
  WriteFile(temp / "f", contents);
  CFile file;
  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));

  EXPECT_EQ(Take(file, 1), contents.substr(0, 1));
  EXPECT_EQ(Take(file, 1), contents.substr(1, 1));
  EXPECT_EQ(file.Seek(0, CFile::current), 2) << "the position counts bytes handed out, not buffered";
  EXPECT_EQ(Take(file, 1000), contents.substr(2, 1000)) << "a large read after small ones";
  // Two single bytes and then 1000 put the position at 1002, so three back is 999.
  EXPECT_EQ(file.Seek(-3, CFile::current), 999);
  EXPECT_EQ(Take(file, 5), contents.substr(999, 5));
  EXPECT_EQ(file.Seek(2990, CFile::begin), 2990);
  // Only 10 of the 20 bytes asked for are left after 2990.
  EXPECT_EQ(Take(file, 20), contents.substr(2990)) << "a read across the end stops there";
  EXPECT_EQ(Take(file, 1), "");
  file.SeekToBegin();
  EXPECT_EQ(Take(file, 3), contents.substr(0, 3));
  EXPECT_EQ(file.SeekToEnd(), 3000);
  EXPECT_EQ(Take(file, 1), "");

  // Opened again without a Close, while the position still stands at the end; the next read has to
  // start from byte 0.
  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));
  EXPECT_EQ(Take(file, 2), contents.substr(0, 2)) << "opening again starts afresh";
}

TEST(CFile, SeeksInsideAndOutsideWhatIsBufferedReadTheRightBytes) {
  TempDir temp;
  const std::string contents = ByteSoup();
  WriteFile(temp / "f", contents);
  CFile file;
  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));

  // The way the ticker reads glyphs: a seek from the start, then 32 bytes.
  for (const int offset : {1000, 1032, 1000, 1400, 999, 2976, 0, 2999}) {
    // The offsets follow on directly (1032 after 1000), go back, jump ahead, step to one byte
    // before an earlier start (999) and reach the last byte (2999), so that seeks land both within
    // and beyond what an earlier read may have buffered.
    EXPECT_EQ(file.Seek(offset, CFile::begin), offset);
    EXPECT_EQ(Take(file, 32), contents.substr(offset, 32)) << "at " << offset;
    // Near the end the position stops at the file's size: from 2976 only 24 bytes can be read,
    // which gives 3000 and not 3008.
    EXPECT_EQ(file.Seek(0, CFile::current), std::min(offset + 32, 3000));
  }
  EXPECT_EQ(file.Seek(10, CFile::begin), 10);
  EXPECT_EQ(Take(file, 600), contents.substr(10, 600)) << "a large read from inside the buffer on";
  // The large read ended at 10 + 600 = 610, so five back is 605; reading one byte there leaves 606
  // for the checks below.
  EXPECT_EQ(file.Seek(-5, CFile::current), 605);
  EXPECT_EQ(Take(file, 1), contents.substr(605, 1));

  EXPECT_EQ(file.Seek(-1, CFile::begin), -1) << "before the start";
  // From 606 this would land on -1, one byte before the start, so it fails just as the absolute
  // seek does.
  EXPECT_EQ(file.Seek(-607, CFile::current), -1);
  EXPECT_EQ(file.Seek(0, CFile::current), 606) << "a failed seek leaves the position";
  EXPECT_EQ(Take(file, 2), contents.substr(606, 2));
  EXPECT_EQ(file.Seek(-3, CFile::end), 2997);
  EXPECT_EQ(Take(file, 10), contents.substr(2997));
  EXPECT_EQ(file.Seek(5000, CFile::begin), 5000) << "past the end, as the system allows";
  EXPECT_EQ(Take(file, 1), "");
  // Having stood past the end must not stick: a seek back into the file reads normally again.
  EXPECT_EQ(file.Seek(1, CFile::begin), 1);
  EXPECT_EQ(Take(file, 3), contents.substr(1, 3));
}

// Read whole, the file answers from memory: what is written to it later is
// not seen until it is opened again.
TEST(CFile, ReadWholeAnswersFromMemory) {
  TempDir temp;
  const std::string contents = ByteSoup();
  WriteFile(temp / "f", contents);
  CFile file;
  EXPECT_FALSE(file.ReadWhole()) << "nothing open";
  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));
  // Some bytes are read first so that ReadWhole starts from a position other than 0, which it has
  // to keep.
  EXPECT_EQ(Take(file, 5), contents.substr(0, 5));
  ASSERT_TRUE(file.ReadWhole());
  EXPECT_EQ(file.Seek(0, CFile::current), 5) << "the position stays";
  // The new contents have the same length, so only the bytes themselves can tell whether a later
  // read came from memory or from the disk.
  WriteFile(temp / "f", std::string(3000, 'x'));
  for (const int offset : {2976, 0, 1000, 2999, 1500}) {
    EXPECT_EQ(file.Seek(offset, CFile::begin), offset);
    EXPECT_EQ(Take(file, 32), contents.substr(offset, 32)) << "at " << offset;
  }
  EXPECT_EQ(file.Seek(0, CFile::begin), 0);
  // Asking for 4000 of 3000 bytes checks that the copy in memory is not read past its end.
  EXPECT_EQ(Take(file, 4000), contents) << "one read of more than the whole";
  EXPECT_EQ(Take(file, 1), "");

  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));
  EXPECT_EQ(Take(file, 3), "xxx") << "opening again reads the file";
  EXPECT_EQ(file.Seek(2000, CFile::begin), 2000);
  EXPECT_EQ(Take(file, 2), "xx");
}

TEST(CFile, AConvertedTextIsNotReadWhole) {
  TempDir temp;
  // A UTF-8 byte order mark followed by one Chinese character in three bytes. Opened as text it is
  // read as the two bytes D6 D0, its GB2312 code, so positions in the converted text do not match
  // those in the file.
  WriteFile(temp / "t", "\xEF\xBB\xBF\xE4\xB8\xAD");
  CFile file;
  ASSERT_TRUE(file.Open((temp / "t").c_str(), CFile::modeRead | CFile::typeText));
  EXPECT_FALSE(file.ReadWhole());
  EXPECT_EQ(Take(file, 2), "\xD6\xD0") << "it reads on converted";
}

}  // namespace
