// Choosing files: the Open command, the recent-file list and its menu
// entries, the caption, and what Play will act on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <fstream>
#include <sstream>

#include "app/speak_app.h"
#include "app/speak_doc.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/view.h"
#include "res/resources.h"
#include "support/frame_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Drives a running application through its Open command and the recent-file entries of the File
// menu, then checks that the records of the choice agree: the document's path and title,
// m_szCurrentFile, the recent-file list and the frame caption. SetUp must finish the base
// fixture's part before StartSpeak, so tests begin with THANKS.WAV current and no file chosen.
// Choose carries a path through the Open command, and message boxes raised on the way collect in
// boxes. The profile tests send the exit command first and call ExitInstance after it, because the
// recent files are checked on disk only once both have run.
class SpeakDoc : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    StartSpeak();
  }

  CSpeakApp& Speak() const { return static_cast<CSpeakApp&>(*app); }
  CDocument& Doc() const { return *Frame()->GetActiveView()->GetDocument(); }
  std::string Caption() const { return Frame()->GetWindowText(); }
  std::string Recent(int i) const { return (*app->m_pRecentFileList)[i]; }
  // Reads four slots whatever the list holds, so expected values are padded with empty strings:
  // two chosen files compare as two paths and two "".
  Texts RecentList() const {
    Texts list;
    for (int i = 0; i < 4; ++i) list.push_back(Recent(i));
    return list;
  }

  // The File menu's entries between the second and third separators.
  // Between the separators before Exit.
  Texts RecentItems() {
    const Texts items = OpenPopup(0);
    Popup(0)->hide();
    // Steps over the last two entries, the separator and Exit, then walks back to the entry after
    // the previous "-". A menu ending in "-", "&1 /t/a.gb", "-", Exit gives just "&1 /t/a.gb". The
    // menu must have at least two entries, or end would lie before its beginning.
    const auto end = items.end() - 2;
    auto begin = end;
    while (begin != items.begin() && *(begin - 1) != "-") --begin;
    return Texts(begin, end);
  }
};

TEST_F(SpeakDoc, StartsTitledThanksWavWithNoPath) {
  EXPECT_EQ(Caption(), "Salvoren Speak - THANKS.WAV");
  EXPECT_EQ(Doc().GetTitle(), "THANKS.WAV");
  EXPECT_EQ(Doc().GetPathName(), "");
  EXPECT_STREQ(Speak().m_szCurrentFile, "THANKS.WAV");
}

TEST_F(SpeakDoc, OpenAsksForAnExistingFileOfTheDocumentsTypeFirst) {
  // No value stands for a cancelled dialog; the request is still recorded, so its title and
  // filters can be examined.
  Choose(std::nullopt);
  ASSERT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(openRequests[0].title, "File Open");
  ASSERT_EQ(openRequests[0].filters.size(), 3u);
  EXPECT_EQ(openRequests[0].filters[0].label, "GB files (*.GB)");
  EXPECT_EQ(openRequests[0].filters[0].pattern, "*.GB");
  EXPECT_EQ(openRequests[0].filters[0].typeName, "GB2312 text");
  EXPECT_EQ(openRequests[0].filters[1].typeName, "");
  EXPECT_EQ(openRequests[0].filters[1].label, "Text files (*.txt)");
  EXPECT_EQ(openRequests[0].filters[1].pattern, "*.txt");
  EXPECT_EQ(openRequests[0].filters[2].label, "All Files (*.*)");
  EXPECT_EQ(openRequests[0].filters[2].pattern, "*.*");
  // Cancelled: nothing changed.
  EXPECT_EQ(Caption(), "Salvoren Speak - THANKS.WAV");
  EXPECT_STREQ(Speak().m_szCurrentFile, "THANKS.WAV");
  EXPECT_EQ(Recent(0), "");
}

TEST_F(SpeakDoc, ChoosingRecordsTheFullPathAndTitlesWithTheUpperCaseName) {
  Choose("story.gb");
  const std::string full = (root / "story.gb").string();
  EXPECT_EQ(Doc().GetPathName(), full);
  EXPECT_STREQ(Speak().m_szCurrentFile, full.c_str());
  EXPECT_EQ(Recent(0), full);
  EXPECT_EQ(Caption(), "Salvoren Speak - STORY.GB");
  EXPECT_THAT(boxes, ::testing::IsEmpty());
  // The document reports failure, so the framework leaves the view alone.
  EXPECT_FALSE(Doc().OnOpenDocument("/t/other.gb"));
  // The false result is no refusal: the path has been recorded all the same.
  EXPECT_STREQ(Speak().m_szCurrentFile, "/t/other.gb");
}

TEST_F(SpeakDoc, CaptionFollowsEveryTitleAlsoOneHoldingADash) {
  struct Step {
    const char* chosen;
    const char* caption;
  };
  // The steps share one application, so each caption must fully replace the one before, even when
  // the old title held a dash like the caption's own separator. In the last step the bytes above
  // 0x7F stay as they are while gb becomes GB.
  const Step steps[] = {
      {"/t/A-B.GB", "Salvoren Speak - A-B.GB"},
      {"/t/c.gb", "Salvoren Speak - C.GB"},
      {"/t/x-y-z.wav", "Salvoren Speak - X-Y-Z.WAV"},
      {"/t/\xd0\xb7\xd0\xb2\xd1\x83\xd0\xba.gb", "Salvoren Speak - \xd0\xb7\xd0\xb2\xd1\x83\xd0\xba.GB"},
  };
  for (const Step& step : steps) {
    Choose(step.chosen);
    EXPECT_EQ(Caption(), step.caption);
  }
}

// At start-up the bare name stands with an empty document path and an empty recent list. Choosing
// the same name by hand must take the ordinary route and record a full path.
TEST_F(SpeakDoc, ThanksWavChosenAfterStartUpIsRecordedByItsFullPath) {
  Choose("THANKS.WAV");
  EXPECT_EQ(Recent(0), (root / "THANKS.WAV").string());
  EXPECT_STREQ(Speak().m_szCurrentFile, ((root / "THANKS.WAV").string()).c_str());
}

TEST_F(SpeakDoc, ChoosingTheOpenFileAgainOnlyBringsTheWindowBack) {
  Choose("/t/a.gb");
  Choose("/t/b.gb");
  // Minimized first, so that bringing the window back can be observed.
  FrameWidgetOf()->showMinimized();
  ProcessEvents();
  Doc().SetTitle("MARK");  // shows whether the document was opened again
  Choose("/t/b.gb");
  EXPECT_FALSE(FrameWidgetOf()->isMinimized());
  EXPECT_EQ(Doc().GetTitle(), "MARK");
  // Choosing the current file again adds no second entry and leaves the order alone.
  EXPECT_EQ(RecentList(), (Texts{"/t/b.gb", "/t/a.gb", "", ""}));
  // Another case is another file.
  Choose("/t/B.GB");
  EXPECT_EQ(RecentList(), (Texts{"/t/B.GB", "/t/b.gb", "/t/a.gb", ""}));
}

TEST_F(SpeakDoc, ChoosingAThenBThenAPutsAOnTop) {
  Choose("/t/a.gb");
  Choose("/t/b.gb");
  Choose("/t/a.gb");
  // An entry chosen again moves to the front instead of appearing twice.
  EXPECT_EQ(RecentList(), (Texts{"/t/a.gb", "/t/b.gb", "", ""}));
  EXPECT_STREQ(Speak().m_szCurrentFile, "/t/a.gb");
}

// Paths Play could not be given, or the profile could not hold, are refused
// before anything records them.
TEST_F(SpeakDoc, RefusesPathsTooLongOrHoldingALineBreak) {
  Choose("/t/a.gb");
  // 1 + 80 + 3 makes 84 characters, past the 79 that are still accepted below.
  const std::string longPath = "/" + std::string(80, 'x') + ".gb";
  // Written unchecked as a File1= line, this path would spill into the profile as a [Salvoren]
  // section with a Font key, which start-up reads as the font setting.
  const std::string plantedKey = "/t/x\n[Salvoren]\nFont=evil.fon\n/b.gb";
  const std::pair<std::string, std::string> refusals[] = {
      {longPath, "Path too long: " + longPath},
      {plantedKey, "Path holds a line break: " + plantedKey},
      {"/t/c\rd.gb", "Path holds a line break: /t/c\rd.gb"},
  };
  for (const auto& [path, box] : refusals) {
    SCOPED_TRACE(box);
    // Emptied each time, so that exactly one box can be demanded of each refusal.
    boxes.clear();
    Choose(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, box);
    EXPECT_EQ(boxes[0].caption, "Salvoren Speak");
    // A refusal must leave every record on the last accepted file; a partial update would make
    // caption, list and current file disagree.
    EXPECT_EQ(Doc().GetPathName(), "/t/a.gb");
    EXPECT_EQ(Caption(), "Salvoren Speak - A.GB");
    EXPECT_STREQ(Speak().m_szCurrentFile, "/t/a.gb");
    EXPECT_EQ(RecentList(), (Texts{"/t/a.gb", "", "", ""}));
  }

  // 79 characters still fit.
  const std::string longest = "/" + std::string(75, 'y') + ".gb";
  ASSERT_EQ(longest.size(), 79u);
  Choose(longest);
  EXPECT_STREQ(Speak().m_szCurrentFile, longest.c_str());
}

TEST_F(SpeakDoc, FileMenuShowsThePlaceholderThenTheRecentFilesMostRecentFirst) {
  EXPECT_EQ(RecentItems(), (Texts{"Recent File"}));
  OpenPopup(0);
  EXPECT_FALSE(Item(0, "Recent File")->isEnabled());
  Popup(0)->hide();

  Choose("/t/a.gb");
  // The first chosen file takes the place of the disabled placeholder.
  EXPECT_EQ(RecentItems(), (Texts{"&1 /t/a.gb"}));
  Choose("/t/b.gb");
  Choose("/t/c.gb");
  EXPECT_EQ(RecentItems(), (Texts{"&1 /t/c.gb", "&2 /t/b.gb", "&3 /t/a.gb"}));
  OpenPopup(0);
  for (const char* text : {"&1 /t/c.gb", "&2 /t/b.gb", "&3 /t/a.gb"}) {
    ASSERT_NE(Item(0, text), nullptr) << text;
    EXPECT_TRUE(Item(0, text)->isEnabled()) << text;
  }
}

TEST_F(SpeakDoc, FileMenuShortensPathsInTheCurrentDirectoryAndShowsAmpersands) {
  std::filesystem::create_directories(root / "a&b");
  std::filesystem::current_path(root / "a&b");
  Choose("x&y.gb");
  Choose("/t/q.gb");
  // Read while a&b is still the current directory, since that decides which paths are shortened:
  // x&y.gb loses its directory, /t/q.gb keeps it. The ampersand is doubled because a single one in
  // a Qt menu text marks the shortcut letter.
  const Texts items = RecentItems();
  std::filesystem::current_path(root);
  EXPECT_EQ(items, (Texts{"&1 /t/q.gb", "&2 x&&y.gb"}));
}

TEST_F(SpeakDoc, RecentEntryReopensItsFileEvenOnceDeleted) {
  const std::string gone = (root / "gone.gb").string();
  std::ofstream(gone) << "x";
  Choose(gone);
  Choose("/t/b.gb");
  // The file goes away only after it was recorded. The entry must still work, with no box, and
  // move the path from second place to first.
  std::filesystem::remove(gone);
  OpenPopup(0);
  QAction* entry = Item(0, "&2 gone.gb");  // in the current directory
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  ProcessEvents();
  EXPECT_STREQ(Speak().m_szCurrentFile, gone.c_str());
  EXPECT_EQ(Caption(), "Salvoren Speak - GONE.GB");
  EXPECT_EQ(RecentList(), (Texts{gone, "/t/b.gb", "", ""}));
  EXPECT_THAT(boxes, ::testing::IsEmpty());
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SpeakDoc, ExitWritesTheRecentFiles) {
  Choose("/t/a.gb");
  Choose("/t/b.gb");
  app->OnCmdMsg(ID_APP_EXIT, FALSE);
  ProcessEvents();
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  app->ExitInstance();
  // The most recent file is File1, and the two empty slots get no line.
  EXPECT_EQ(ReadFile(configDir / "salvoren-speak/speak.INI"), "[Recent File List]\nFile1=/t/b.gb\nFile2=/t/a.gb\n");
}

TEST_F(SpeakDoc, ExitWithNothingChosenWritesNoProfile) {
  app->OnCmdMsg(ID_APP_EXIT, FALSE);
  app->ExitInstance();
  EXPECT_FALSE(std::filesystem::exists(configDir / "salvoren-speak/speak.INI"));
}

TEST_F(SpeakDoc, RecentFilesComeBackAfterARestart) {
  Choose("/t/a.gb");
  app->OnCmdMsg(ID_APP_EXIT, FALSE);
  app->ExitInstance();
  // The old application must be gone before StartSpeak makes the next one, so the list can only
  // come back through the profile.
  app.reset();
  ProcessEvents();
  StartSpeak();
  EXPECT_EQ(RecentItems(), (Texts{"&1 /t/a.gb"}));
  OpenPopup(0);
  QAction* entry = Item(0, "&1 /t/a.gb");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_STREQ(Speak().m_szCurrentFile, "/t/a.gb");
  EXPECT_EQ(Caption(), "Salvoren Speak - A.GB");
}

}  // namespace
