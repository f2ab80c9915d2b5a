/*
 * Checks how the extension, title and file name are cut out of a path, using text alone.
 */
#include "platform/system/module_path.h"

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
  const char* path;
  const char* extension;
  const char* expected;
};

// Only a dot after the last slash starts an extension, so /apps.v2/speak gains .HLP instead of
// losing ".v2/speak". Of several dots the last counts: speak.tar.gz becomes speak.tar.GB.
TEST(ReplaceExtension, ChangesOnlyTheFileNamesExtension) {
  const ExtensionCase cases[] = {
      {"/opt/speak/speak", ".HLP", "/opt/speak/speak.HLP"},
      {"/opt/speak/speak.HLP", ".GB", "/opt/speak/speak.GB"},
      {"/home/u/.local/bin/speak.HLP", ".WAV", "/home/u/.local/bin/speak.WAV"},
      {"/apps.v2/speak", ".HLP", "/apps.v2/speak.HLP"},
      {"/a/speak.tar.gz", ".GB", "/a/speak.tar.GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceExtension(c.path, c.extension), c.expected) << c.path;
}

TEST(FileTitleOf, DropsDirectoryAndExtension) {
  EXPECT_EQ(FileTitleOf("/opt/speak/speak"), "speak");
  EXPECT_EQ(FileTitleOf("/opt/speak.d/reader.bin"), "reader");
  EXPECT_EQ(FileNameOf("/opt/speak.d/reader.bin"), "reader.bin");
}

}  // namespace
