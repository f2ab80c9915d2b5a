// CFile's reads and seeks agree with the file, however small reads are mixed
// with large ones and seeks.
#include "platform/framework/file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

std::string Take(CFile& file, UINT count) {
  std::string bytes(count, '\0');
  bytes.resize(file.Read(bytes.data(), count));
  return bytes;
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
  EXPECT_EQ(file.Seek(-3, CFile::current), 999);
  EXPECT_EQ(Take(file, 5), contents.substr(999, 5));
  EXPECT_EQ(file.Seek(2990, CFile::begin), 2990);
  EXPECT_EQ(Take(file, 20), contents.substr(2990)) << "a read across the end stops there";
  EXPECT_EQ(Take(file, 1), "");
  file.SeekToBegin();
  EXPECT_EQ(Take(file, 3), contents.substr(0, 3));
  EXPECT_EQ(file.SeekToEnd(), 3000);
  EXPECT_EQ(Take(file, 1), "");

  ASSERT_TRUE(file.Open((temp / "f").c_str(), CFile::modeRead));
  EXPECT_EQ(Take(file, 2), contents.substr(0, 2)) << "opening again starts afresh";
}

}  // namespace
