// The program's start-up offscreen: framework values, settings, the reader's
// set-up and the caption.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "display/ticker_sizes.h"
#include "frame/main_frame.h"
#include "platform/framework/native_window.h"
#include "reader/speak_view.h"
#include "support/app_fixture.h"

namespace {

// Starts the program against a folder laid out by each test, then checks what start-up left in the
// application, frame and view, and which boxes it raised. Files, profile and arguments must be in
// place before Start, which is when they are read. The dictionary is handled before the font, so a
// dictionary failure leaves the font closed too, yet the window still appears. Loops build a new
// AppFixture per case, so nothing carries over between them. EndsWith compares sizes first,
// because the subtraction would wrap around for a string shorter than its tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Startup, ReadyReaderAndCaption) {
  AppFixture f;
  f.PutMinimalData();
  f.Start();
  ASSERT_NE(f.frame(), nullptr);
  EXPECT_EQ(f.frame()->GetWindowText(), "Salvoren Speak - THANKS.WAV");
  EXPECT_TRUE(f.frame()->IsWindowVisible());
  EXPECT_STREQ(f.app().m_szCurrentFile, "THANKS.WAV");
  EXPECT_EQ(f.app().m_strFontFile, "song16.fon");
  EXPECT_EQ(std::string(f.app().m_pszHelpFilePath), f.exeDir + "/speak.HLP");
  EXPECT_STREQ(f.app().m_pszProfileName, "speak.INI");
  EXPECT_STREQ(f.app().m_pszAppName, "Salvoren Speak");
  EXPECT_EQ(std::string(f.app().m_szBankPath), f.exeDir + "/speak.WAV");
  ASSERT_NE(f.view(), nullptr);
  EXPECT_NE(f.view()->m_lpDict, nullptr);
  // Zero is a real result, the first dictionary line; a character without a syllable gives -1.
  EXPECT_EQ(f.view()->LookupSyllable("\xB0\xA1"), 0);
  EXPECT_NE(f.view()->m_fileFont.m_hFile, CFile::hFileNull);
  EXPECT_EQ(f.view()->m_nRowGap, 0);
  EXPECT_EQ(f.view()->m_wChar, 0);
  EXPECT_TRUE(f.boxes.empty());
}

TEST(Startup, MissingDictionaryIsReportedBeforeTheWindowShows) {
  AppFixture f;
  // A full-length font is present, so the closed font file checked at the end can only come from
  // set-up stopping early.
  f.PutFile("song16.fon", std::string(kFontRows * kFontRowBytes, '\0'));
  f.Start();
  ASSERT_EQ(f.boxes.size(), 1u);
  const auto& box = f.boxes[0];
  EXPECT_EQ(box.call.text, f.exeDir + "/speak.GB");
  EXPECT_EQ(box.call.caption, "Error Open");
  EXPECT_EQ(box.call.type, 0u) << "OK only, no icon";
  EXPECT_EQ(box.call.owner, f.view()->m_hWnd);
  // Noted when the box came up, unlike the next check, which looks at the frame after Start has
  // returned.
  EXPECT_FALSE(box.mainWindowVisible);
  EXPECT_TRUE(f.frame()->IsWindowVisible());
  EXPECT_EQ(f.view()->m_lpDict, nullptr);
  // The array that ends up with the speak.WAV path after a good start still holds the dictionary's
  // path here.
  EXPECT_TRUE(EndsWith(f.app().m_szBankPath, "/speak.GB"));
  EXPECT_EQ(f.view()->m_fileFont.m_hFile, CFile::hFileNull) << "set-up stops before the font";
}

TEST(Startup, FontRowGapFollowsTheFileLength) {
  struct Case {
    std::size_t length;
    int rowGap;
  };
  // The gap is 87 less the number of whole rows of 3008 bytes (94 records of 32). 243648 bytes are
  // 81 rows, gap 6; 282752 are 94 rows, gap -7. A partial row does not count: 3007 bytes are no
  // row at all, gap 87.
  for (const Case c : {Case{261696, 0}, Case{243648, 6}, Case{261696 + 3007, 0}, Case{3007, 87},
                       Case{0, 87}, Case{282752, -7}}) {
    SCOPED_TRACE(c.length);
    AppFixture f;
    f.PutMinimalData();
    f.PutFile("song16.fon", std::string(c.length, '\0'));
    f.Start();
    EXPECT_EQ(f.view()->m_nRowGap, c.rowGap);
  }
}

// Unlike a missing dictionary, a missing font raises no box, and the dictionary stays loaded.
TEST(Startup, MissingFontLeavesTheFileClosedWithoutAMessage) {
  AppFixture f;
  f.PutFile("speak.GB", "a1 \xB0\xA1\r\n");
  f.Start();
  EXPECT_EQ(f.view()->m_fileFont.m_hFile, CFile::hFileNull);
  EXPECT_NE(f.view()->m_lpDict, nullptr);
  EXPECT_TRUE(f.boxes.empty());
}

TEST(Startup, FontSettingComesFromTheProfile) {
  AppFixture f;
  f.PutMinimalData();
  // The space in the value must survive. Only the setting is checked, not whether such a font
  // opens.
  WriteFile(f.temp / "config/salvoren-speak/speak.INI", "[Salvoren]\nFont=/usr/share/fonts/my font.fon\n");
  f.Start();
  EXPECT_EQ(f.app().m_strFontFile, "/usr/share/fonts/my font.fon");
}

TEST(Startup, DottedDirectoryFindsItsData) {
  AppFixture f;
  // Dots in directory names must not be taken for the start of an extension; cutting at the first
  // dot would lose everything after "apps".
  f.exeDir = f.temp / "apps.v2/.local/bin";
  std::filesystem::create_directories(f.exeDir);
  f.PutMinimalData();
  f.Start();
  EXPECT_TRUE(f.boxes.empty());
  EXPECT_EQ(std::string(f.app().m_szBankPath), f.exeDir + "/speak.WAV");
}

TEST(Startup, HelpPathTooLongForTheArrayIsReportedNotCut) {
  AppFixture f;
  // The folder name alone has 90 characters. The data is in place, so the box is due to the path's
  // length and not to a missing file.
  f.exeDir = f.temp / std::string(90, 'd');
  std::filesystem::create_directories(f.exeDir);
  f.PutMinimalData();
  f.Start();
  ASSERT_EQ(f.boxes.size(), 1u);
  EXPECT_EQ(f.boxes[0].call.text, f.exeDir + "/speak.GB");
  EXPECT_EQ(f.boxes[0].call.caption, "Error Open");
  EXPECT_EQ(f.view()->m_lpDict, nullptr);
  // The array stays empty rather than holding a cut path, whereas a dictionary that is merely
  // missing leaves its path there.
  EXPECT_STREQ(f.app().m_szBankPath, "");
}

TEST(Startup, AllocationFailureIsReportedAndStartUpGoesOn) {
  AppFixture f;
  f.PutFile("song16.fon", std::string(kFontRows * kFontRowBytes, '\0'));
  // A sparse dictionary far bigger than memory: its buffer cannot be had.
  {
    // The temporary stream closes at the end of this statement, before the file is stretched to
    // 2^43 bytes, nearly all of them a hole that takes no disk space.
    std::ofstream(f.exeDir + "/speak.GB").put('a');
    std::error_code ec;
    std::filesystem::resize_file(f.exeDir + "/speak.GB", std::uintmax_t{1} << 43, ec);
    if (ec) GTEST_SKIP() << "this file system cannot hold a sparse file of 8 TB: " << ec.message();
  }
  f.Start();
  ASSERT_EQ(f.boxes.size(), 1u);
  EXPECT_EQ(f.boxes[0].call.text, "Internal application error.");
  EXPECT_EQ(f.boxes[0].call.caption, "Salvoren Speak");
  // The mask drops the button bits, so only the icon is compared.
  EXPECT_EQ(f.boxes[0].call.type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(f.view()->m_lpDict, nullptr);
  EXPECT_TRUE(f.frame()->IsWindowVisible());
  EXPECT_EQ(f.frame()->GetWindowText(), "Salvoren Speak - THANKS.WAV");
}

TEST(Startup, NoProfileIsCreatedWhenNothingWasOpened) {
  {
    AppFixture f;
    f.PutMinimalData();
    f.Start();
    f.app().ExitInstance();
    EXPECT_FALSE(std::filesystem::exists(f.temp / "config/salvoren-speak/speak.INI"));
  }
}

// The command line the file manager gives: one existing FILE is chosen as
// File > Open chooses it (caption, recent list), unread; anything else is
// reported and the program starts as with none. Names are relative to the
// program folder, the fixture's current directory.
TEST(Startup, CommandLineFileIsChosenOrReported) {
  struct Case {
    std::vector<std::string> arguments;
    const char* caption;
    const char* chosen;  // relative to the folder; null: THANKS.WAV stays
    const char* box;     // null: none
  };
  // "--" ends the options, which is why -dash.gb counts as a file while -q is unknown. A directory
  // is reported just like a missing file. One wrong argument voids the whole line: story.gb
  // exists, but is not chosen next to other.gb or --bogus.
  const Case cases[] = {
      {{}, "Salvoren Speak - THANKS.WAV", nullptr, nullptr},
      {{"story.gb"}, "Salvoren Speak - STORY.GB", "story.gb", nullptr},
      {{"--", "-dash.gb"}, "Salvoren Speak - -DASH.GB", "-dash.gb", nullptr},
      {{"missing.gb"}, "Salvoren Speak - THANKS.WAV", nullptr,
       "missing.gb\nFile not found.\nPlease verify the correct file name was given."},
      {{"texts"}, "Salvoren Speak - THANKS.WAV", nullptr,
       "texts\nFile not found.\nPlease verify the correct file name was given."},
      {{"story.gb", "other.gb"}, "Salvoren Speak - THANKS.WAV", nullptr, "Unknown argument: other.gb"},
      {{"--bogus", "story.gb"}, "Salvoren Speak - THANKS.WAV", nullptr, "Unknown argument: --bogus"},
      {{"-q"}, "Salvoren Speak - THANKS.WAV", nullptr, "Unknown argument: -q"},
  };
  for (const Case& c : cases) {
    // back() on an empty vector is undefined, hence the test for the case without arguments.
    SCOPED_TRACE(c.caption + std::string(" / ") + (c.arguments.empty() ? "" : c.arguments.back()));
    AppFixture f;
    f.PutMinimalData();
    f.PutFile("story.gb", "\xC4\xE3\r\n");
    f.PutFile("-dash.gb", "\xC4\xE3\r\n");
    std::filesystem::create_directories(f.exeDir + "/texts");
    f.app().m_arguments = c.arguments;
    f.Start();
    EXPECT_EQ(f.frame()->GetWindowText(), c.caption);
    const std::string chosen = c.chosen != nullptr ? f.exeDir + "/" + c.chosen : "THANKS.WAV";
    EXPECT_EQ(std::string(f.app().m_szCurrentFile), chosen);
    // When nothing was chosen the list must stay empty; THANKS.WAV from start-up does not enter
    // it.
    EXPECT_EQ((*f.app().m_pRecentFileList)[0], c.chosen != nullptr ? chosen : "");
    if (c.box == nullptr) {
      // The streamed part is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(f.boxes.empty()) << f.boxes.front().call.text;
    } else {
      ASSERT_EQ(f.boxes.size(), 1u);
      EXPECT_EQ(f.boxes[0].call.text, c.box);
      EXPECT_EQ(f.boxes[0].call.type, MB_OK | MB_ICONEXCLAMATION);
    }
    // Chosen, not read: the ticker stands as at start-up.
    EXPECT_EQ(f.view()->m_wChar, 0);
  }
}

}  // namespace
