/*
 * Checks reading and writing of INI profiles on two levels. ProfileLookup and ProfileAssign are
 * tested on plain strings: one finds a value, the other returns the text with one value set.
 * WritePrivateProfileString and GetPrivateProfileString are then tested on real files, found
 * through XDG_CONFIG_HOME, which the fixture points at a temporary directory before each test.
 */
#include "platform/system/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/temp_dir.h"

namespace {

struct LookupCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  // No value means the key was not found in that section; an empty string means it is there with
  // nothing after the equals sign.
  std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ProfileLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookupTest, ReadsTheWayTheOldProfileCallsDid) {
  const auto& c = GetParam();
  EXPECT_EQ(ProfileLookup(c.text, c.section, c.key), c.expected);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookupTest,
    testing::Values(
        LookupCase{"Plain", "[Salvoren]\nFont=big.fon\n", "Salvoren", "Font", "big.fon"},
        LookupCase{"NamesIgnoreCase", "[SALVOREN]\nfont=big.fon\n", "Salvoren", "Font", "big.fon"},
        LookupCase{"BlanksTrimmed", "  [ Salvoren ]  \n  Font  =  big.fon  \r\n", "Salvoren", "Font", "big.fon"},
        LookupCase{"QuotesRemoved", "[Salvoren]\nFont=\"my font.fon\"\n", "Salvoren", "Font", "my font.fon"},
        LookupCase{"CommentIgnored", "[Salvoren]\n;Font=old.fon\n", "Salvoren", "Font", std::nullopt},
        LookupCase{"OtherSection", "[Other]\nFont=x\n[Salvoren]\n", "Salvoren", "Font", std::nullopt},
        LookupCase{"EmptyValue", "[Salvoren]\nFont=\n", "Salvoren", "Font", ""},
        LookupCase{"EmptyText", "", "Salvoren", "Font", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// 259 characters and a closing zero just fill the 260-byte buffers used in the file tests below.
TEST(ProfileLookup, ValuesAreCutAt259Characters) {
  const std::string text = "[S]\nK=" + std::string(300, 'v') + "\n";
  EXPECT_EQ(ProfileLookup(text, "S", "K"), std::string(259, 'v'));
}

TEST(ProfileAssign, KeepsEveryOtherLine) {
  const std::string text =
      "; my settings\n[Salvoren]\nFont=a.fon\n\n[Recent File List]\nFile1=/x\nFile3=/old\n[Other]\nk=v\n";
  // The section is found whatever its case, and its heading keeps the spelling it had.
  EXPECT_EQ(ProfileAssign(text, "recent file list", "File1", "/y"),
            "; my settings\n[Salvoren]\nFont=a.fon\n\n[Recent File List]\nFile1=/y\nFile3=/old\n[Other]\nk=v\n");
  // A new key goes after the last line of its section, not in sorted order: File2 lands behind
  // File3 and before [Other].
  EXPECT_EQ(ProfileAssign(text, "Recent File List", "File2", "/z"),
            "; my settings\n[Salvoren]\nFont=a.fon\n\n[Recent File List]\nFile1=/x\nFile3=/old\nFile2=/z\n[Other]\nk=v\n");
  EXPECT_EQ(ProfileAssign("", "Recent File List", "File1", "/a"), "[Recent File List]\nFile1=/a\n");
  // A new section is set off by a blank line, which is left out when the text was empty, as in the
  // case above.
  EXPECT_EQ(ProfileAssign("[Salvoren]\nFont=a\n", "Recent File List", "File1", "/a"),
            "[Salvoren]\nFont=a\n\n[Recent File List]\nFile1=/a\n");
}

class ProfileFileTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  TempDir dir;
};

TEST_F(ProfileFileTest, BareNameLivesInTheConfigDirectory) {
  ASSERT_TRUE(WritePrivateProfileString("Salvoren", "Font", "x.fon", "speak.INI"));
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"), "[Salvoren]\nFont=x.fon\n");
  char value[260];
  // The result is the length copied without the closing zero: 5 for "x.fon".
  EXPECT_EQ(GetPrivateProfileString("Salvoren", "Font", "song16.fon", value, sizeof value, "speak.INI"), 5u);
  EXPECT_STREQ(value, "x.fon");
  GetPrivateProfileString("Salvoren", "Missing", "song16.fon", value, sizeof value, "speak.INI");
  EXPECT_STREQ(value, "song16.fon");
}

TEST_F(ProfileFileTest, MissingFileReadsAsDefaultAndIsNotCreated) {
  char value[260];
  GetPrivateProfileString("Salvoren", "Font", "song16.fon", value, sizeof value, "speak.INI");
  EXPECT_STREQ(value, "song16.fon");
  EXPECT_FALSE(std::filesystem::exists(dir / "salvoren-speak/speak.INI"));
}

// Opening a FIFO to read would wait for a writer, and /dev/zero has no end, so reading either like
// a file would hang the test instead of failing it.
TEST_F(ProfileFileTest, FifoOrDeviceReadsAsNoProfileAndIsNotWrittenOver) {
  std::filesystem::create_directories(dir / "salvoren-speak");
  ::mkfifo((dir / "fifo").c_str(), 0600);
  for (const std::string& special : {dir / "fifo", std::string("/dev/zero")}) {
    SCOPED_TRACE(special);
    // Removes the link of the round before, not what it points to; in the first round there is
    // nothing to remove.
    std::filesystem::remove(dir / "salvoren-speak/speak.INI");
    std::filesystem::create_symlink(special, dir / "salvoren-speak/speak.INI");
    char value[260];
    GetPrivateProfileString("Salvoren", "Font", "song16.fon", value, sizeof value, "speak.INI");
    EXPECT_STREQ(value, "song16.fon");
    EXPECT_FALSE(WritePrivateProfileString("Salvoren", "Font", "b", "speak.INI"));
    // The link must still be there with its old target, which shows that the refused write did not
    // put a file in its place.
    EXPECT_EQ(std::filesystem::read_symlink(dir / "salvoren-speak/speak.INI"), special);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
}

// A chain of links stays a chain, and the file at its end keeps its mode.
TEST_F(ProfileFileTest, WriteThroughSymlinksReplacesTheLastTargetKeepingItsMode) {
  WriteFile(dir / "salvoren-speak/real.ini", "[Salvoren]\nFont=a\n");
  // A new file would seldom get this mode by itself, so a replacement that failed to carry the
  // mode over would be noticed.
  std::filesystem::permissions(dir / "salvoren-speak/real.ini", std::filesystem::perms(0640));
  std::filesystem::create_directories(dir / "salvoren-speak/links");
  // Resolved from the links folder, so it names salvoren-speak/real.ini. The second link is
  // absolute, so the chain has one of each kind.
  std::filesystem::create_symlink("../real.ini", dir / "salvoren-speak/links/middle.ini");
  std::filesystem::create_symlink(dir / "salvoren-speak/links/middle.ini", dir / "salvoren-speak/speak.INI");
  ASSERT_TRUE(WritePrivateProfileString("Salvoren", "Font", "b", "speak.INI"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "salvoren-speak/speak.INI"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "salvoren-speak/links/middle.ini"));
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/real.ini"), "[Salvoren]\nFont=b\n");
  EXPECT_EQ(std::filesystem::status(dir / "salvoren-speak/real.ini").permissions(), std::filesystem::perms(0640));
  // A set, because a directory is listed in no particular order.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "salvoren-speak"))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{".speak.INI.lock", "links", "real.ini", "speak.INI"}))
      << "no temporary file is left, only the lock";
}

// A line break would plant lines of its own; such a write fails whole.
TEST_F(ProfileFileTest, LineBreaksAreNeverWritten) {
  const std::string before = "[Recent File List]\nFile1=/texts/a.GB\n";
  WriteFile(dir / "salvoren-speak/speak.INI", before);
  // Covers a line feed, a lone carriage return and a value that is nothing but a break. Each is
  // tried first as the value and then as the key, since either would split the line written.
  for (const char* value : {"/texts/x\n[Salvoren]\nFont=evil.fon", "/texts/x\rFont=evil.fon", "\n"}) {
    EXPECT_FALSE(WritePrivateProfileString("Recent File List", "File1", value, "speak.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Recent File List", value, "/texts/b.GB", "speak.INI"));
  }
  EXPECT_EQ(ReadFile(dir / "salvoren-speak/speak.INI"), before);
}

// Three levels are missing here, new, config and salvoren-speak, and the one write has to make
// them all.
TEST_F(ProfileFileTest, MissingConfigDirectoryIsCreatedOnWrite) {
  ::setenv("XDG_CONFIG_HOME", (dir / "new/config").c_str(), 1);
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", "speak.INI"));
  EXPECT_EQ(ReadFile(dir / "new/config/salvoren-speak/speak.INI"), "[S]\nK=v\n");
}

}  // namespace
