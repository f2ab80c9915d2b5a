// Which output a device plays through when no sound server answers: the
// card's sysdefault device when it opens (ALSA's null device here, which
// takes samples as fast as they come), else the silent output, which then
// says so.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "media_test_support.h"
#include "platform/media/audio_output.h"

namespace {

using namespace media_test;

TEST(OutputChoice, NoServerPlaysOnTheCardElseSilentlyAndSaysSo) {
  struct Case {
    const char* name;
    const char* alsaConfig;
    int reports;  // times the silent output was reported
  };
  const Case cases[] = {
      {"a card", "pcm.sysdefault { type null }\n", 0},
      {"no card", "", 2},
  };
  TempDir dir;
  WriteWav(dir.Path() / "unit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, Ramp(3200));
  const std::string open = "open \"" + (dir.Path() / "unit.wav").string() + "\" type waveaudio alias kaz";
  ::unsetenv("SPEAK_SOUND_OUTPUT");
  ::setenv("PULSE_SERVER", ("unix:" + (dir.Path() / "no-server").string()).c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string config = (dir.Path() / "asound.conf").string();
    std::ofstream(config) << c.alsaConfig;
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    snd_config_update_free_global();  // else ALSA keeps the configuration it read first
    int reports = 0;
    SetNoSoundOutputSink([&] { ++reports; });
    NoticeLog log;
    const HWND window = FakeWindow(3);

    ASSERT_EQ(Send(open), 0u);
    EXPECT_EQ(Send("play kaz wait", nullptr, 0, window), 0u);
    EXPECT_EQ(Send("close kaz"), 0u);
    ASSERT_EQ(Send(open), 0u);
    ASSERT_EQ(Send("set kaz time format bytes", nullptr, 0, window), 0u);
    ASSERT_EQ(Send("play kaz from 0 to 3200 notify", nullptr, 0, window), 0u);
    EXPECT_EQ(log.WaitFor(1).size(), 1u) << "the play's notice";
    EXPECT_EQ(Send("close kaz"), 0u);
    SetNoSoundOutputSink(nullptr);
    EXPECT_EQ(reports, c.reports);
  }
  ::unsetenv("ALSA_CONFIG_PATH");
  ::unsetenv("PULSE_SERVER");
  ::setenv("SPEAK_SOUND_OUTPUT", "silent", 1);
}

// The fake and the recorder stand in through this one override: while it is
// installed every output comes from it, before the environment's choice.
TEST(OutputChoice, TheOverrideOpensEveryOutputWhileInstalled) {
  struct Marked final : AudioOutput {
    void Queue(SoundSegment /*segment*/) override {}
    void QueueAndWait(SoundSegment /*segment*/) override {}
  };
  struct CountingOverride final : AudioOutputOverride {
    std::unique_ptr<AudioOutput> OpenOutput(const AudioFormat& format) override {
      formats.push_back(format.rate);
      return std::make_unique<Marked>();
    }
    std::vector<int> formats;
  };
  CountingOverride stand_in;
  SetAudioOutputOverride(&stand_in);
  const auto first = OpenAudioOutput({SampleType::U8, 11025, 1});
  const auto second = OpenAudioOutput({SampleType::S16, 22050, 2});
  SetAudioOutputOverride(nullptr);
  const auto after = OpenAudioOutput({SampleType::U8, 8000, 1});

  EXPECT_NE(dynamic_cast<Marked*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<Marked*>(second.get()), nullptr);
  EXPECT_EQ(stand_in.formats, (std::vector<int>{11025, 22050}));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(dynamic_cast<Marked*>(after.get()), nullptr) << "removed, it opens nothing more";
}

}  // namespace
