#include "platform/framework/recent_file_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::vector<std::string> Entries(const CRecentFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < CRecentFileList::kSize; ++i) out.push_back(list[i]);
  return out;
}

struct AddCase {
  const char* name;
  std::vector<const char*> added;
  std::vector<std::string> expected;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class RecentFileAdd : public testing::TestWithParam<AddCase> {};

TEST_P(RecentFileAdd, MostRecentFirst) {
  CRecentFileList list("Recent File List", "File%d");
  for (const char* path : GetParam().added) list.Add(path);
  EXPECT_EQ(Entries(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileAdd,
    testing::Values(
        AddCase{"One", {"/a"}, {"/a", "", "", ""}},
        AddCase{"ExistingMovesUp", {"/a", "/b", "/c", "/b"}, {"/b", "/c", "/a", ""}},
        AddCase{"NewPushesOutEntry3", {"/a", "/b", "/c", "/d", "/e"}, {"/e", "/d", "/c", "/b"}},
        AddCase{"Entry3MovesToTop", {"/a", "/b", "/c", "/d", "/a"}, {"/a", "/d", "/c", "/b"}},
        AddCase{"ComparedCaseSensitively", {"/A.GB", "/a.gb"}, {"/a.gb", "/A.GB", "", ""}},
        AddCase{"SameTwice", {"/a", "/a"}, {"/a", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

class RecentFileProfile : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  TempDir dir;
};

TEST_F(RecentFileProfile, SavesUpToTheFirstEmptyEntryAndLeavesLaterKeys) {
  WriteFile(dir / "salvoren-speak/speak.INI", "; keep me\n[Salvoren]\nFont=x.fon\n[Recent File List]\nFile3=/old3\nFile4=/old4\n");
  CRecentFileList list("Recent File List", "File%d");
  list.Add("/b");
  list.Add("/a");
  list.WriteList("speak.INI");
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"),
            "; keep me\n[Salvoren]\nFont=x.fon\n[Recent File List]\nFile3=/old3\nFile4=/old4\nFile1=/a\nFile2=/b\n");
}

TEST_F(RecentFileProfile, File1EmptyHidesFile2AndWritesNothing) {
  const std::string text = "[Recent File List]\nFile1=\nFile2=/b\n";
  WriteFile(dir / "salvoren-speak/speak.INI", text);
  CRecentFileList list("Recent File List", "File%d");
  list.ReadList("speak.INI");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"", "/b", "", ""}));
  list.WriteList("speak.INI");
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"), text);
}

TEST_F(RecentFileProfile, NothingToWriteCreatesNoFile) {
  CRecentFileList list("Recent File List", "File%d");
  list.ReadList("speak.INI");
  list.WriteList("speak.INI");
  EXPECT_FALSE(std::filesystem::exists(dir / "salvoren-speak/speak.INI"));
}

}  // namespace
