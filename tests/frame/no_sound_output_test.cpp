// No sound server answers and no sound card opens: a narration runs on the
// silent output in real time, and the message pane says so at each start.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <fstream>

#include "app/speak_app.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/frame_wnd.h"
#include "reader/speak_view.h"
#include "res/resources.h"
#include "support/deliver_until.h"
#include "support/frame_fixture.h"

namespace {

class NoSoundOutput : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    const std::string noDevices = (root / "no-devices.conf").string();
    std::ofstream{noDevices};
    ::setenv("PULSE_SERVER", ("unix:" + (root / "no-server").string()).c_str(), 1);
    ::setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);
    ::unsetenv("SPEAK_SOUND_OUTPUT");
    StartSpeak();
  }
  void TearDown() override {
    FrameFixture::TearDown();
    ::setenv("SPEAK_SOUND_OUTPUT", "silent", 1);
    ::unsetenv("PULSE_SERVER");
    ::unsetenv("ALSA_CONFIG_PATH");
  }

  bool Narrating() const {
    return static_cast<CSpeakView*>(Frame()->GetActiveView())->m_fileText.m_hFile != CFile::hFileNull;
  }
};

TEST_F(NoSoundOutput, EachNarrationRunsSilentlyAndSaysSo) {
  const std::string text = (root / "one.GB").string();
  std::ofstream(text, std::ios::binary) << "\xB0\xA1\xB0\xA1";  // two syllables of the shipped dictionary
  Choose(text);
  for (int narration = 0; narration < 2; ++narration) {
    SCOPED_TRACE(narration);
    Frame()->SetMessageText(AFX_IDS_IDLEMESSAGE);
    Frame()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
    ProcessEvents();
    EXPECT_EQ(StatusText(), "No sound output");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(DeliverUntil([this] { return !Narrating(); }));
    EXPECT_GE(timer.elapsed(), 400) << "two units of 290 ms, played in real time";
  }
}

}  // namespace
