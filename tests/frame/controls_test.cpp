// The controls around a reading in the whole main window, on the fake sound
// output: keys, speed, Pause, the clipboard, dropped files and text, a new
// window size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <sstream>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/status_bar.h"
#include "platform/media/fake_audio_output.h"
#include "reader/speak_view.h"
#include "res/resources.h"
#include "support/frame_fixture.h"

namespace {

// The shipped dictionary's first lines: a1 阿, a5 啊, ai1 埃 are units 0 to 2.
constexpr char kUnits0To2[] = "\xB0\xA2\xB0\xA1\xB0\xA3";

// Puts the whole program on a fake sound output and leaves the start to each test, so that a
// profile or a clipboard can be in place first. A unit on that output goes on playing until the
// test completes it, which holds a reading still while keys or commands are sent.
class Controls : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // The clipboard belongs to the process-wide application object, so text left by one test would
    // otherwise be there in the next.
    QGuiApplication::clipboard()->clear();
  }

  // Kept out of SetUp because the profile tests write the INI file before the program reads it and
  // start the program once per case. The window is activated since Qt matches shortcuts against
  // the active window.
  void Start() {
    StartSpeak();
    FrameWidgetOf()->activateWindow();
    ProcessEvents();
  }

  CSpeakApp& Speak() const { return static_cast<CSpeakApp&>(*app); }
  // Goes through the frame, so it can be used only between Start() and the closing of the main
  // window.
  CSpeakView* View() const { return static_cast<CSpeakView*>(Frame()->GetActiveView()); }

  std::string PutText(const std::string& name, const std::string& text) const {
    const std::string path = (root / name).string();
    // Binary mode keeps the GB bytes as given. The unnamed stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(FrameWidgetOf(), static_cast<Qt::Key>(key), modifiers);
    ProcessEvents();
  }

  std::string SpeedPane() const {
    CStatusBar* bar = Frame()->GetMessageBar();
    // Finds the pane by its command, so the tests hold wherever the pane stands in the bar.
    return bar->GetPaneText(bar->CommandToIndex(ID_INDICATOR_SPEED));
  }

  // Matches the start of the text, since a tab and the key's name follow it. Gives null if there
  // is no such item, which callers check before use.
  QAction* PauseItem() const {
    for (QAction* action : Popup(0)->actions())
      if (action->text().startsWith("Pa&use")) return action;
    return nullptr;
  }

  // Notices come from the media layer's thread: waits, bounded, until
  // count units have been queued.
  void WaitForSegments(std::size_t count) {
    QElapsedTimer timer;
    timer.start();
    while (output.Segments().size() < count && timer.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Exact, so a unit too many fails as well as a timeout. A fatal failure here leaves just this
    // helper; the calling test goes on.
    ASSERT_EQ(output.Segments().size(), count);
  }

  // Lets every unit end as soon as it plays, until the reading is over.
  void ReadToTheEnd() {
    QElapsedTimer timer;
    timer.start();
    while (View()->IsNarrating() && timer.elapsed() < 5000) {
      // Ending a unit sends its notice, and the event loop then has to run for the view to queue
      // the next one or finish. The loop gives up after five seconds, so a stuck reading fails the
      // check below instead of hanging the run.
      output.CompleteNext();
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_FALSE(View()->IsNarrating());
    ProcessEvents();
  }

  // Gives the file byte for byte; a missing file and an empty one both come out as an empty
  // string.
  std::string Profile() const {
    std::ifstream in(configDir / "salvoren-speak/speak.INI");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Sends the enter and drop events straight to the window, with no real drag behind them. The
  // events only point at the data, so the caller keeps it alive during the call and deletes it
  // afterwards.
  void Drop(QMimeData* data) {
    QWidget* window = FrameWidgetOf();
    const QPoint centre = window->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // Qt delivers a drop only to a target that accepted the drag, so a refusal ends the helper
    // before the drop is sent.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    ProcessEvents();
  }

  // Lists each queued unit with its byte range. Finished units stay in the list, so counts cover
  // the whole test and not just the latest reading.
  FakeAudioOutput output;
};

// One session from start to exit: each step builds on the state the step before it left, so the
// order matters.
TEST_F(Controls, EachKeySendsItsCommand) {
  Start();
  PutText("three.GB", kUnits0To2);
  openAnswers.push_back((root / "three.GB").string());
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(openRequests.size(), 1u) << "Ctrl+O: File Open";
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - THREE.GB");

  Key(Qt::Key_Space);
  EXPECT_TRUE(View()->IsNarrating()) << "Space plays";
  // The pause has to come while a unit is playing, so the first one must have reached the output.
  WaitForSegments(1);
  Key(Qt::Key_Space);
  EXPECT_TRUE(View()->IsPaused()) << "and pauses";
  EXPECT_EQ(StatusText(), "Paused");
  ASSERT_NE(PauseItem(), nullptr);
  EXPECT_TRUE(PauseItem()->isChecked());
  Key(Qt::Key_Space);
  EXPECT_FALSE(View()->IsPaused()) << "and goes on";
  EXPECT_FALSE(PauseItem()->isChecked());
  EXPECT_EQ(StatusText(), "Ready");

  Key(Qt::Key_BracketRight, Qt::ControlModifier);
  EXPECT_EQ(Speak().m_nSpeed, 110) << "Ctrl+]";
  // Back to 100 between the two steps, so that 110 and then 90 each show a single step of ten from
  // the normal speed.
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Speak().m_nSpeed, 100) << "Ctrl+0";
  Key(Qt::Key_BracketLeft, Qt::ControlModifier);
  EXPECT_EQ(Speak().m_nSpeed, 90) << "Ctrl+[";

  Key(Qt::Key_Escape);
  // The first unit is still playing when Esc is pressed. It is completed here, and the file's
  // other two units must not follow it.
  ReadToTheEnd();
  EXPECT_EQ(output.Segments().size(), 1u) << "Esc cancelled after the first unit";

  QGuiApplication::clipboard()->setText("\xE4\xBD\xA0\xE5\xA5\xBD");  // 你好
  Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - Clipboard") << "Ctrl+Shift+V";

  // Must stay last, since the frame is gone afterwards and the helpers above need it.
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(Frame(), nullptr) << "Ctrl+Q: Exit";
}

TEST_F(Controls, SpeedStepsByTenBetween50And250AndShowsInItsPane) {
  Start();
  EXPECT_EQ(SpeedPane(), "");
  const struct {
    UINT command;
    int times;
    int speed;
    const char* pane;
  } steps[] = {
      {ID_SPEAK_FASTER, 1, 110, "Speed 110%"}, {ID_SPEAK_FASTER, 30, 250, "Speed 250%"},
      {ID_SPEAK_NORMAL_SPEED, 1, 100, ""},      {ID_SPEAK_SLOWER, 2, 80, "Speed 80%"},
      {ID_SPEAK_SLOWER, 30, 50, "Speed 50%"},
  };
  // The speed carries over from row to row: 100 goes to 110, thirty more steps would make 410 but
  // stop at 250, the normal speed gives 100, two steps down give 80, and thirty more stop at 50.
  for (const auto& step : steps) {
    for (int i = 0; i < step.times; ++i) Frame()->SendMessage(WM_COMMAND, step.command);
    EXPECT_EQ(Speak().m_nSpeed, step.speed);
    EXPECT_EQ(SpeedPane(), step.pane);
  }
}

TEST_F(Controls, TheProfileKeepsAChangedSpeed) {
  // Values from 50 to 250 are taken, even 155, which no step from 100 reaches. One outside, such
  // as 40 or 260, is not moved to the nearest limit but gives 100, as do a plus sign, a word and
  // an empty value.
  const struct {
    const char* profile;  // before the start
    int speed;            // read from it
  } cases[] = {
      {"", 100},
      {"[Salvoren]\nSpeed=150\n", 150},
      {"[Salvoren]\nSpeed=50\n", 50},
      {"[Salvoren]\nSpeed=40\n", 100},
      {"[Salvoren]\nSpeed=260\n", 100},
      {"[Salvoren]\nSpeed=155\n", 155},
      {"[Salvoren]\nSpeed=+150\n", 100},
      {"[Salvoren]\nSpeed=fast\n", 100},
      {"[Salvoren]\nSpeed=\n", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    std::filesystem::create_directories(configDir / "salvoren-speak");
    std::ofstream(configDir / "salvoren-speak/speak.INI") << c.profile;
    Start();
    EXPECT_EQ(Speak().m_nSpeed, c.speed);
    EXPECT_EQ(SpeedPane(), c.speed == 100 ? "" : "Speed " + std::to_string(c.speed) + "%");
    // The profile is compared after the exit, so a value that was refused must still stand in the
    // file as the user wrote it.
    app->ExitInstance();
    EXPECT_EQ(Profile(), c.profile) << "unchanged, nothing written";
    app.reset();
  }
  // The file still holds the last case's empty value, read as 100, so one step up must write 110
  // in its place.
  Start();
  Frame()->SendMessage(WM_COMMAND, ID_SPEAK_FASTER);
  app->ExitInstance();
  EXPECT_EQ(Profile(), "[Salvoren]\nSpeed=110\n");
}

TEST_F(Controls, ReadByWordIsCheckedWhileItReadsByWordAndKeptInTheProfile) {
  // Looks the item up afresh on each call, because each case builds a new program with a new menu.
  const auto item = [this] {
    for (QAction* action : Popup(0)->actions())
      if (action->text() == "Read by &Word") return action;
    return static_cast<QAction*>(nullptr);
  };
  // With no entry it reads by word, and "words" in small letters counts as Words. Turning it once
  // must write the opposite value in its usual spelling.
  const struct {
    const char* profile;
    bool byWord;
    const char* afterTurning;  // the profile at exit, Read by Word chosen once
  } cases[] = {
      {"", true, "[Salvoren]\nReadings=Characters\n"},
      {"[Salvoren]\nReadings=Characters\n", false, "[Salvoren]\nReadings=Words\n"},
      {"[Salvoren]\nReadings=words\n", true, "[Salvoren]\nReadings=Characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    std::filesystem::create_directories(configDir / "salvoren-speak");
    std::ofstream(configDir / "salvoren-speak/speak.INI") << c.profile;
    Start();
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(Speak().m_bReadByWord, c.byWord);
    EXPECT_EQ(item()->isChecked(), c.byWord);
    Frame()->SendMessage(WM_COMMAND, ID_SPEAK_BY_WORD);
    EXPECT_EQ(Speak().m_bReadByWord, !c.byWord);
    EXPECT_EQ(item()->isChecked(), !c.byWord);
    app->ExitInstance();
    EXPECT_EQ(Profile(), c.afterTurning);
    app.reset();
  }
}

TEST_F(Controls, ReadClipboardReadsItsTextAtOnceAndLeavesTheRecentFilesAlone) {
  Start();
  PutText("three.GB", kUnits0To2);
  openAnswers.push_back((root / "three.GB").string());
  app->OnCmdMsg(ID_FILE_OPEN, FALSE);
  Frame()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  WaitForSegments(1);
  ASSERT_TRUE(View()->IsNarrating());

  QGuiApplication::clipboard()->setText("\xE4\xBD\xA0\xE5\xA5\xBD");  // 你好, as UTF-8
  // Sent while the file's first unit is still playing, so the new text has to replace a reading
  // under way.
  Frame()->SendMessage(WM_COMMAND, ID_SPEAK_CLIPBOARD);
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - Clipboard");
  ReadToTheEnd();
  const auto segments = output.Segments();
  ASSERT_EQ(segments.size(), 3u) << "one unit of the file, then the clipboard's two";
  EXPECT_EQ(segments[1].toByte - segments[1].fromByte, 3200u);
  // Different places in the sound data show that two characters were read and not one of them
  // twice.
  EXPECT_NE(segments[1].fromByte, segments[2].fromByte);
  EXPECT_EQ((*app->m_pRecentFileList)[0], (root / "three.GB").string());
  EXPECT_EQ((*app->m_pRecentFileList)[1], "");
}

TEST_F(Controls, AClipboardWithoutTextSaysSoAndDoesNothingElse) {
  Start();
  const std::string caption = Frame()->GetWindowText();
  // The first pass uses the clipboard as SetUp emptied it, the second one that holds something,
  // but no text.
  for (const bool image : {false, true}) {
    SCOPED_TRACE(image ? "an image" : "empty");
    if (image) {
      QImage picture(4, 4, QImage::Format_RGB32);
      picture.fill(Qt::red);
      QGuiApplication::clipboard()->setImage(picture);
    }
    Frame()->SendMessage(WM_COMMAND, ID_SPEAK_CLIPBOARD);
    ProcessEvents();
    EXPECT_EQ(StatusText(), "The clipboard holds no text");
    EXPECT_EQ(Frame()->GetWindowText(), caption);
    EXPECT_FALSE(View()->IsNarrating());
    EXPECT_TRUE(output.Segments().empty());
  }
}

TEST_F(Controls, ADroppedFileOpensAsFileOpenDoesWithoutReadingIt) {
  Start();
  const std::string first = PutText("first.GB", kUnits0To2);
  const std::string second = PutText("second.GB", kUnits0To2);
  auto* data = new QMimeData;
  // Two files in one drop: the first must be opened and the second must leave no trace, not even
  // among the recent files.
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second))});
  Drop(data);
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - FIRST.GB");
  EXPECT_STREQ(Speak().m_szCurrentFile, first.c_str());
  EXPECT_EQ((*app->m_pRecentFileList)[0], first);
  EXPECT_EQ((*app->m_pRecentFileList)[1], "") << "only the first of several";
  EXPECT_FALSE(View()->IsNarrating());
  delete data;
}

TEST_F(Controls, ADroppedSelectionIsReadAsTheClipboardIs) {
  Start();
  auto* data = new QMimeData;
  // Text without any file address, so the drop has to be read rather than opened.
  data->setText("\xE4\xBD\xA0\xE5\xA5\xBD");
  Drop(data);
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - Clipboard");
  ReadToTheEnd();
  EXPECT_EQ(output.Segments().size(), 2u);
  EXPECT_EQ((*app->m_pRecentFileList)[0], "");
  delete data;
}

TEST_F(Controls, ResizingOrMaximisingKeepsTheTickersLine) {
  Start();
  openAnswers.push_back(PutText("three.GB", kUnits0To2));
  app->OnCmdMsg(ID_FILE_OPEN, FALSE);
  Frame()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  ReadToTheEnd();
  Surface& surface = *View()->m_pNative->surface;
  // A deep copy, so that painting after the resize cannot change the picture compared against.
  const QImage before = surface.Image().copy();
  ASSERT_NE(before, QImage(before.size(), before.format())) << "the line holds glyphs";
  for (const bool maximise : {false, true}) {
    SCOPED_TRACE(maximise ? "maximised" : "resized");
    if (maximise) {
      FrameWidgetOf()->showMaximized();
    } else {
      FrameWidgetOf()->resize(FrameWidgetOf()->width() + 200, FrameWidgetOf()->height() + 40);
    }
    ProcessEvents();
    const QImage after = surface.Image();
    ASSERT_GE(after.width(), before.width());
    // Compares the part the old surface covered, from its top left corner. Both passes use the
    // picture taken before the first resize, so a shift in either one shows.
    EXPECT_EQ(after.copy(before.rect()), before);
  }
}

}  // namespace
