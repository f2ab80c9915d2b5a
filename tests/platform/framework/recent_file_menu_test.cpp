/*
 * Checks the text a recent file gets in the menu: a number counted from 1 with an ampersand before
 * it, then the path. The directory is left out only when the file lies directly in the current
 * one, and ampersands in the path are doubled, because a menu takes a single one as the mark of a
 * shortcut key.
 */
#include "platform/framework/recent_file_list.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct MenuTextCase {
  const char* path;
  const char* currentDirectory;
  const char* text;
};

// Names the case in test listings.
std::ostream& operator<<(std::ostream& out, const MenuTextCase& c) { return out << c.path << " in " << c.currentDirectory; }

class RecentFileMenuText : public ::testing::TestWithParam<MenuTextCase> {};

TEST_P(RecentFileMenuText, ShortensOnlyTheCurrentDirectoryAndShowsAmpersands) {
  const MenuTextCase& c = GetParam();
  CRecentFileList list("Recent File List", "File%d");
  list.Add(c.path);
  EXPECT_EQ(list.GetMenuText(0, c.currentDirectory), c.text);
}

// The directory carries its closing slash. From /home/ the file /home/li/story.GB keeps its whole
// path, since it lies one folder deeper, and an empty directory shortens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentFileMenuText,
    ::testing::Values(MenuTextCase{"/home/li/story.GB", "/home/li/", "&1 story.GB"},
                      MenuTextCase{"/home/li/texts/story.GB", "/home/li/", "&1 /home/li/texts/story.GB"},
                      MenuTextCase{"/home/li/story.GB", "/home/", "&1 /home/li/story.GB"},
                      // byte for byte: another case is another directory
                      MenuTextCase{"/home/LI/story.GB", "/home/li/", "&1 /home/LI/story.GB"},
                      MenuTextCase{"/story.GB", "/", "&1 story.GB"},
                      MenuTextCase{"/home/li/story.GB", "", "&1 /home/li/story.GB"},
                      MenuTextCase{"/home/a&b/c&d.GB", "/home/a&b/", "&1 c&&d.GB"},
                      MenuTextCase{"/home/a&b/c&d.GB", "/", "&1 /home/a&&b/c&&d.GB"}));

TEST(RecentFileMenuTextNumbering, NumbersEntriesFromOneMostRecentFirst) {
  CRecentFileList list("Recent File List", "File%d");
  for (const char* path : {"/t/a.GB", "/t/b.GB", "/t/c.GB"}) list.Add(path);
  EXPECT_EQ(list.GetMenuText(0, "/t/"), "&1 c.GB");
  EXPECT_EQ(list.GetMenuText(1, "/t/"), "&2 b.GB");
  // The third entry is the first one added; another current directory leaves its path whole.
  EXPECT_EQ(list.GetMenuText(2, "/x/"), "&3 /t/a.GB");
}

}  // namespace
