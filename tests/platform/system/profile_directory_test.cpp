/*
 * Checks where the profile's folder is and how a profile left directly in the config directory is
 * moved into it. The fixture points XDG_CONFIG_HOME at a temporary directory before each test, so
 * the moves work on files there. The tests of the folder's place go on to change XDG_CONFIG_HOME
 * and HOME themselves and put HOME back at the end.
 */
#include "platform/system/profile_directory.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ProfileDirectoryTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  TempDir dir;
  // Both paths are built from dir, so they must stay declared after it.
  const std::string oldPlace = dir / "speak.INI";
  const std::string newPlace = dir / "salvoren-speak/speak.INI";
};

TEST_F(ProfileDirectoryTest, AFolderOfItsOwnInTheConfigDirectory) {
  EXPECT_EQ(ProfileDirectory(), dir / "salvoren-speak");
  const char* home = std::getenv("HOME");
  // Copied, because the setenv below may invalidate the pointer getenv returned.
  const std::string savedHome = home != nullptr ? home : "";
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(ProfileDirectory(), "/home/someone/.config/salvoren-speak");
  ::setenv("HOME", savedHome.c_str(), 1);
}

// A relative XDG_CONFIG_HOME is ignored; an empty HOME is the passwd
// entry's home; the working folder is never the place.
TEST_F(ProfileDirectoryTest, TheBaseDirectoryRules) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  // Built at run time from the passwd entry, as the expected home depends on who runs the test.
  const std::string own = std::string(entry->pw_dir) + "/.config/salvoren-speak";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  struct Row {
    const char* xdg;  // null: unset
    const char* home;
    std::string profile;
  } const rows[] = {
      {"/xdg", "/home/someone", "/xdg/salvoren-speak"},
      {"relative/config", "/home/someone", "/home/someone/.config/salvoren-speak"},
      {".", "/home/someone", "/home/someone/.config/salvoren-speak"},
      {"", "/home/someone", "/home/someone/.config/salvoren-speak"},
      {"relative", "", own},
      {nullptr, nullptr, own},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (r.xdg ? r.xdg : "(unset)") + " HOME=" +
                 (r.home ? r.home : "(unset)"));
    // Each row sets or unsets both variables, so nothing carries over from the row before.
    r.xdg ? ::setenv("XDG_CONFIG_HOME", r.xdg, 1) : ::unsetenv("XDG_CONFIG_HOME");
    r.home ? ::setenv("HOME", r.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(ProfileDirectory(), r.profile);
  }
  ::setenv("HOME", savedHome.c_str(), 1);
}

// The contents must arrive byte for byte, CRLF line ends included, and the old file must be gone.
TEST_F(ProfileDirectoryTest, OldProfileMovesWhenTheNewPlaceIsFree) {
  WriteFile(oldPlace, "[Salvoren]\r\nFont=my.fon\r\n");
  MoveProfileFromSharedDirectory("speak.INI");
  EXPECT_EQ(ReadFile(newPlace), "[Salvoren]\r\nFont=my.fon\r\n");
  EXPECT_FALSE(fs::exists(oldPlace));
}

// With both files present neither is touched: the old one is not deleted, merged or moved.
TEST_F(ProfileDirectoryTest, ProfileInTheNewPlaceWins) {
  WriteFile(oldPlace, "old");
  WriteFile(newPlace, "new");
  MoveProfileFromSharedDirectory("speak.INI");
  EXPECT_EQ(ReadFile(oldPlace), "old");
  EXPECT_EQ(ReadFile(newPlace), "new");
}

TEST_F(ProfileDirectoryTest, NoOldProfileCreatesNothing) {
  MoveProfileFromSharedDirectory("speak.INI");
  // Not even the empty salvoren-speak folder may be made.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(ProfileDirectoryTest, RelativeSymlinkStillReachesItsTarget) {
  WriteFile(dir / "dotfiles/speak.INI", "[Salvoren]\nFont=a\n");
  // The link's text is relative to the folder it lies in. Moved unchanged into salvoren-speak it
  // would point to salvoren-speak/dotfiles/speak.INI, which does not exist, so reading through the
  // moved link shows that its target was adjusted.
  fs::create_symlink("dotfiles/speak.INI", oldPlace);
  MoveProfileFromSharedDirectory("speak.INI");
  EXPECT_TRUE(fs::is_symlink(newPlace));
  EXPECT_EQ(ReadFile(newPlace), "[Salvoren]\nFont=a\n");
  EXPECT_FALSE(fs::is_symlink(oldPlace));
}

}  // namespace
