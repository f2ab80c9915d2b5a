/*
 * Checks the recent-file list in memory and in the profile file. Add puts a path in front, moves
 * it there if it is already listed, and drops the oldest when the list is full. ReadList and
 * WriteList exchange the entries with the keys File1 to File4, and a write also takes in what
 * another instance has stored since the read. The profile tests point XDG_CONFIG_HOME at a
 * temporary folder, and the last one lets forked processes write at the same time.
 */
#include "platform/framework/recent_file_list.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Returns every slot, empty ones included, so a comparison also checks that nothing stands behind
// the last used entry.
std::vector<std::string> Entries(const CRecentFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < CRecentFileList::kSize; ++i) out.push_back(list[i]);
  return out;
}

struct AddCase {
  const char* name;
  // Paths in the order they are added, so the last one is expected first.
  std::vector<const char*> added;
  std::vector<std::string> expected;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class RecentFileAdd : public testing::TestWithParam<AddCase> {};

TEST_P(RecentFileAdd, MostRecentFirst) {
  CRecentFileList list("Recent File List", "File%d");
  for (const char* path : GetParam().added) list.Add(path);
  EXPECT_EQ(Entries(list), GetParam().expected);
}

// The list holds four entries. In ExistingMovesUp, adding /a, /b, /c gives /c, /b, /a, and adding
// /b again lifts it out of the middle to give /b, /c, /a. In NewPushesOutEntry3 the fifth path
// drops /a, the oldest, while in Entry3MovesToTop the list is just as full but nothing is lost,
// because /a is already in it.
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
  // Must run before a list reads or writes, since the profile's folder is found through this
  // variable.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  TempDir dir;
};

TEST_F(RecentFileProfile, SavesUpToTheFirstEmptyEntryAndLeavesLaterKeys) {
  WriteFile(dir / "salvoren-speak/speak.INI", "; keep me\n[Salvoren]\nFont=x.fon\n[Recent File List]\nFile3=/old3\nFile4=/old4\n");
  CRecentFileList list("Recent File List", "File%d");
  list.Add("/b");
  list.Add("/a");
  list.WriteList("speak.INI");
  // File1 and File2 had no line yet, so they are added at the end of their section; the comment,
  // the other section and the lines of File3 and File4 keep their text and place.
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"),
            "; keep me\n[Salvoren]\nFont=x.fon\n[Recent File List]\nFile3=/old3\nFile4=/old4\nFile1=/a\nFile2=/b\n");
}

TEST_F(RecentFileProfile, File1EmptyHidesFile2AndWritesNothing) {
  const std::string text = "[Recent File List]\nFile1=\nFile2=/b\n";
  WriteFile(dir / "salvoren-speak/speak.INI", text);
  CRecentFileList list("Recent File List", "File%d");
  list.ReadList("speak.INI");
  // Reading keeps the gap: /b stays in the second slot and does not move up.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"", "/b", "", ""}));
  list.WriteList("speak.INI");
  // An empty first entry means there is nothing to save, so the file must stay the same byte for
  // byte.
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"), text);
}

TEST_F(RecentFileProfile, NothingToWriteCreatesNoFile) {
  CRecentFileList list("Recent File List", "File%d");
  list.ReadList("speak.INI");
  list.WriteList("speak.INI");
  EXPECT_FALSE(std::filesystem::exists(dir / "salvoren-speak/speak.INI"));
}

// Another instance wrote the list after this one read it: each one's files
// survive, this instance's first.
TEST_F(RecentFileProfile, WriteMergesWithTheListOnDisk) {
  const std::string profile = dir / "salvoren-speak/speak.INI";
  const auto listText = [](const std::vector<std::string>& entries) {
    std::string text = "[Salvoren]\nFont=x.fon\n[Recent File List]\n";
    for (std::size_t i = 0; i < entries.size(); ++i) text += "File" + std::to_string(i + 1) + "=" + entries[i] + "\n";
    return text;
  };
  // The result is this instance's added files, newest first, then the list on disk without
  // repeats, cut at four. In "both opened the same file", /c and /b were added, giving /b, /c; the
  // disk holds /b, /a, of which only /a is new, so /b, /c, /a is written.
  struct Row {
    const char* name;
    std::vector<std::string> atStart;  // on disk when this instance read it
    std::vector<const char*> added;    // opened in this run, oldest first
    std::vector<std::string> meanwhile;  // written by the other instance
    std::vector<std::string> written;
  } const rows[] = {
      {"nobody else wrote", {"/a", "/b", "/c", "/d"}, {"/x"}, {"/a", "/b", "/c", "/d"}, {"/x", "/a", "/b", "/c"}},
      {"the other opened a file", {"/a", "/b", "/c", "/d"}, {"/x"}, {"/y", "/a", "/b", "/c"},
       {"/x", "/y", "/a", "/b"}},
      {"this one opened nothing", {"/a", "/b", "/c", "/d"}, {}, {"/y", "/a", "/b", "/c"}, {"/y", "/a", "/b", "/c"}},
      {"both opened the same file", {"/a", "/b"}, {"/c", "/b"}, {"/b", "/a"}, {"/b", "/c", "/a"}},
      {"four of its own", {"/a"}, {"/p", "/q", "/r", "/s"}, {"/y", "/a"}, {"/s", "/r", "/q", "/p"}},
      {"the other's order stands for the rest", {"/a", "/b", "/c"}, {"/x"}, {"/c", "/b", "/a"},
       {"/x", "/c", "/b", "/a"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WriteFile(profile, listText(r.atStart));
    CRecentFileList list("Recent File List", "File%d");
    list.ReadList("speak.INI");
    for (const char* path : r.added) list.Add(path);
    // Replacing the file between ReadList and WriteList plays the other instance; WriteList has to
    // look at the disk again and not rely on what was read at the start.
    WriteFile(profile, listText(r.meanwhile));
    list.WriteList("speak.INI");
    EXPECT_EQ(ReadFile(profile), listText(r.written));
  }
}

// Instances closed at the same moment: the lock orders their writes, so
// the list is never a mix of single keys and no instance's file is lost.
TEST_F(RecentFileProfile, InstancesWritingAtOnceLoseNothing) {
  const std::string profile = dir / "salvoren-speak/speak.INI";
  // As many writers as the list has entries: all their files just fit, and /old must be the one to
  // drop out.
  constexpr int kInstances = 4;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WriteFile(profile, "[Recent File List]\nFile1=/old\n");
    std::vector<pid_t> children;
    for (int n = 0; n < kInstances; ++n) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        CRecentFileList list("Recent File List", "File%d");
        list.ReadList("speak.INI");
        list.Add(("/opened-by-" + std::to_string(n)).c_str());
        // The child leaves through _exit, so neither destructors nor the test program's exit
        // handlers run twice; the temporary folder stays for the parent to remove.
        list.WriteList("speak.INI");
        ::_exit(0);
      }
      children.push_back(child);
    }
    // Every child is waited for before the file is read, so the result includes all the writes.
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CRecentFileList result("Recent File List", "File%d");
    result.ReadList("speak.INI");
    std::vector<std::string> entries = Entries(result);
    // Which child writes last is left to chance, so only the set of entries is compared, not their
    // order.
    std::ranges::sort(entries);
    EXPECT_EQ(entries, (std::vector<std::string>{"/opened-by-0", "/opened-by-1", "/opened-by-2", "/opened-by-3"}))
        << ReadFile(profile);
  }
}

}  // namespace
