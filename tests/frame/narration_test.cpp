// A narration in the whole main window, on the fake sound output: it goes on
// while the About box's own loop runs, and a file chosen meanwhile waits for
// the next Play.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/resources.h"
#include "platform/media/fake_audio_output.h"
#include "reader/speak_view.h"
#include "res/resources.h"
#include "support/deliver_until.h"
#include "support/frame_fixture.h"

namespace {

// The shipped dictionary's first lines: a1 阿, a5 啊, ai1 埃, ai2 挨 are units 0 to 3.
constexpr char kUnits0To3[] = "\xB0\xA2\xB0\xA1\xB0\xA3\xB0\xA4";
constexpr char kUnits3And2[] = "\xB0\xA4\xB0\xA3";

class Narration : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    StartSpeak();
  }

  std::string PutText(const std::string& name, const std::string& text) const {
    const std::string path = (root / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  void Play() { Frame()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY); }

  // Lets the toolkit deliver notices, from the media layer's own thread,
  // until `count` plays have been queued and the last is still playing.
  void WaitForPlays(std::size_t count) {
    DeliverUntil([&] { return output.Segments().size() == count && output.PendingCount() == 1; });
    ASSERT_EQ(output.Segments().size(), count);
    ASSERT_EQ(output.PendingCount(), 1u);
  }

  bool Narrating() const { return static_cast<CSpeakView*>(Frame()->GetActiveView())->IsNarrating(); }

  // Lets every unit end as soon as it plays, until the narration is over.
  void ReadToTheEnd() {
    DeliverUntil([this] { return !Narrating(); }, [this] { output.CompleteNext(); });
    ASSERT_FALSE(Narrating());
    ProcessEvents();
  }

  // The voice-bank units queued, in order.
  std::vector<int> Units() const {
    std::vector<int> units;
    for (const FakeAudioOutput::Segment& s : output.Segments()) {
      EXPECT_EQ(s.toByte - s.fromByte, 3200u);
      units.push_back(static_cast<int>(s.fromByte / 3200));
    }
    return units;
  }

  FakeAudioOutput output;
};

TEST_F(Narration, GoesOnWhileTheAboutBoxIsOpen) {
  Choose(PutText("four.GB", kUnits0To3));
  Play();
  WaitForPlays(1);

  // Each step runs in the About box's own loop: once the box is up and the
  // notice of the unit before has started one, it lets that one end.
  std::vector<std::size_t> startedInTheBox;
  bool boxStayedUp = true;
  int ticks = 0;
  const bool shown = WithModal([&] { app->OnCmdMsg(ID_APP_ABOUT, FALSE); }, [&](QWidget* box) {
    auto* step = new QTimer(box);
    QObject::connect(step, &QTimer::timeout, [&, box, step] {
      const std::size_t queued = output.Segments().size();
      if (output.PendingCount() == 1 && queued > startedInTheBox.size()) {
        boxStayedUp = boxStayedUp && QApplication::activeModalWidget() == box;
        startedInTheBox.push_back(queued);
        if (queued < 4) output.CompleteNext();
      }
      if (startedInTheBox.size() == 4 || ++ticks > 500) {
        step->stop();
        static_cast<QDialog*>(box)->accept();
      }
    });
    step->start(10);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(startedInTheBox, (std::vector<std::size_t>{1, 2, 3, 4})) << "units 1 to 3 started with the box open";
  EXPECT_TRUE(boxStayedUp);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  ReadToTheEnd();
  EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(output.PendingCount(), 0u);
}

TEST_F(Narration, FileChosenMeanwhileIsReadOnlyByTheNextPlay) {
  Choose(PutText("first.GB", kUnits0To3));
  Play();
  WaitForPlays(1);
  const std::string second = PutText("second.GB", kUnits3And2);
  Choose(second);
  EXPECT_EQ(Frame()->GetWindowText(), "Salvoren Speak - SECOND.GB");
  EXPECT_STREQ(static_cast<CSpeakApp&>(*app).m_szCurrentFile, second.c_str());

  Play();  // ignored: the first text is still being read
  ReadToTheEnd();
  EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2, 3})) << "the first text to its end";

  Play();
  ReadToTheEnd();
  EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2, 3, 3, 2})) << "then the second";
}

// Play on a text that cannot be opened says so in the message pane, with
// the system's reason, instead of doing nothing visible; in Chinese on a
// Chinese desktop.
TEST_F(Narration, PlayOnATextThatCannotBeOpenedSaysWhy) {
  const std::string deleted = PutText("deleted.GB", kUnits0To3);
  std::filesystem::create_directory(root / "folder.GB");
  struct Case {
    const char* name;
    std::string path;
    std::string reason;
    bool chinese;
  } const cases[] = {
      {"deleted", deleted, "No such file or directory", false},
      {"a folder", (root / "folder.GB").string(), "Is a directory", false},
      {"a device", "/dev/null", "it is no regular file", false},
      {"deleted, in Chinese", deleted, "No such file or directory", true},
  };
  std::filesystem::remove(deleted);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AfxUseSimplifiedChinese(c.chinese);
    Choose(c.path);
    Play();
    ProcessEvents();
    AfxUseSimplifiedChinese(false);
    EXPECT_FALSE(Narrating());
    EXPECT_EQ(StatusText(), (c.chinese ? "无法打开 " + c.path + "：" : "Cannot open " + c.path + ": ") + c.reason);
    EXPECT_TRUE(output.Segments().empty()) << "nothing is played";
  }
}

// The voice bank cut short while a text is read: the reading ends at the
// first syllable past its new end, and the message pane names the bank.
TEST_F(Narration, AVoiceBankCutShortEndsTheReadingAndSaysSo) {
  Choose(PutText("four.GB", kUnits0To3));
  Play();
  WaitForPlays(1);
  // One unit and the header are left: unit 1 can no longer be read.
  std::filesystem::resize_file(programDir / "speak.WAV", 44 + 3200);
  ReadToTheEnd();
  EXPECT_EQ(Units(), (std::vector<int>{0})) << "no unit past the bank's end";
  EXPECT_EQ(StatusText(), "The voice bank ended early: " + (programDir / "speak.WAV").string());
  EXPECT_TRUE(static_cast<CSpeakView*>(Frame()->GetActiveView())->BankEndedEarly());
}

}  // namespace
