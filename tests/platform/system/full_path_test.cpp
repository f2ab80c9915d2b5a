/*
 * Checks how a file name is made into a full path. The table passes names and a current directory
 * straight to FullPath, which works on the text alone, while the last test ties CurrentDirectory
 * and AfxFullPath to the directory the process is really in.
 */
#include "platform/system/full_path.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

namespace {

struct FullPathCase {
  const char* name;
  const char* currentDirectory;
  const char* full;
};

// Names the case in test listings.
std::ostream& operator<<(std::ostream& out, const FullPathCase& c) { return out << c.name << " in " << c.currentDirectory; }

class FullPathTable : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(FullPathTable, ResolvesLexicallyAndKeepsCase) {
  const FullPathCase& c = GetParam();
  EXPECT_EQ(FullPath(c.name, c.currentDirectory), c.full);
}

// Steps above the root are dropped: from /home/li/ two of the three ".." reach "/", and the third
// stays there, giving /x.gb.
INSTANTIATE_TEST_SUITE_P(
    Table, FullPathTable,
    ::testing::Values(FullPathCase{"story.gb", "/home/li/", "/home/li/story.gb"},
                      FullPathCase{"Texts/Story.GB", "/home/li/", "/home/li/Texts/Story.GB"},
                      FullPathCase{"./a/../b.gb", "/home/li/", "/home/li/b.gb"},
                      FullPathCase{"../../../x.gb", "/home/li/", "/x.gb"},
                      FullPathCase{"/tmp/./q//r.gb", "/home/li/", "/tmp/q/r.gb"},
                      FullPathCase{"/gone/never/there.gb", "/", "/gone/never/there.gb"},
                      FullPathCase{"THANKS.WAV", "/opt/speak/", "/opt/speak/THANKS.WAV"}));

TEST(CurrentDirectory, EndsInASlash) {
  const std::string directory = CurrentDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_EQ(AfxFullPath("x.gb"), directory + "x.gb");
  // Appending an empty path adds the closing slash; without it the two paths would compare
  // unequal.
  EXPECT_EQ(std::filesystem::path(directory), std::filesystem::current_path() / "");
}

}  // namespace
