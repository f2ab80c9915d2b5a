// The silent output, which keeps real time where no sound server or card
// answers, and the commands over it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "media_test_support.h"
#include "platform/media/silent_audio_output.h"

namespace {

using namespace media_test;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// At this rate in U8 mono one frame is one byte, so the byte counts below are frame counts too.
constexpr int kRate = 11025;
const AudioFormat kFormat{SampleType::U8, kRate, 1};
const milliseconds kSound{200};
// A fifth of a second, which is kSound in bytes: 11025 / 5 = 2205.
const std::size_t kSoundBytes = kRate / 5;
// Held as fractional milliseconds so that the bounds built from it are not cut to a whole
// millisecond.
const auto kBuffer = std::chrono::duration<double, std::milli>(1000.0 * kDeviceBufferFrames / kRate);

SoundSegment Sound(std::function<void()> onNotice = nullptr) {
  return {"sound.wav", 0, kSoundBytes, std::vector<std::uint8_t>(kSoundBytes, 0x90), std::move(onNotice)};
}

TEST(RealTimeOutput, WaitingPlayReturnsOnlyOnceTheSoundHasPlayed) {
  auto device = OpenSilentAudioOutput(kFormat);
  const auto start = Clock::now();
  device->QueueAndWait(Sound());
  // Only a lower bound is checked, so a slow machine cannot fail it; one buffer of leeway allows
  // for the last buffer being handed over before it has run out.
  EXPECT_GE(Clock::now() - start, kSound - kBuffer);
}

TEST(RealTimeOutput, NoticeComesWhenTheRestFitsOneBuffer) {
  auto device = OpenSilentAudioOutput(kFormat);
  std::mutex mutex;
  std::condition_variable noticed;
  std::optional<Clock::time_point> noticeTime;
  const auto start = Clock::now();
  device->Queue(Sound([&] {
    std::scoped_lock lock(mutex);
    noticeTime = Clock::now();
    noticed.notify_all();
  }));
  std::unique_lock lock(mutex);
  // The predicate also covers a notice that ran before this wait began.
  ASSERT_TRUE(noticed.wait_for(lock, std::chrono::seconds(5), [&] { return noticeTime.has_value(); }));
  // One buffer of the leeway is the notice's lead over the end, the second the output's own
  // reading ahead.
  EXPECT_GE(*noticeTime - start, kSound - 2 * kBuffer);
}

TEST(RealTimeOutput, CommandsRunTheSameOverTheSilentOutput) {
  ::setenv("SPEAK_SOUND_OUTPUT", "silent", 1);
  TempDir dir;
  WriteWav(dir.Path() / "unit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, kRate, Ramp(kSoundBytes));
  const std::string open = "open \"" + (dir.Path() / "unit.wav").string() + "\" type waveaudio alias kaz";
  NoticeLog log;
  const HWND window = FakeWindow(7);

  ASSERT_EQ(Send(open), 0u);
  const auto start = Clock::now();
  EXPECT_EQ(Send("play kaz wait", nullptr, 0, window), 0u);
  EXPECT_GE(Clock::now() - start, kSound - kBuffer);
  EXPECT_EQ(Send("close kaz"), 0u);

  ASSERT_EQ(Send(open), 0u) << "close freed the alias";
  ASSERT_EQ(Send("set kaz time format bytes", nullptr, 0, window), 0u);
  // 1000 bytes last about 91 ms, and without "wait" the call need not last that long; the notice
  // is awaited below.
  ASSERT_EQ(Send("play kaz from 0 to 1000 notify", nullptr, 0, window), 0u);
  const auto notices = log.WaitFor(1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].window, window);
  // The notice must not arrive while a command is still running on the caller's side.
  EXPECT_FALSE(notices[0].insideCall);
  EXPECT_EQ(Send("close kaz"), 0u);
  EXPECT_EQ(Send(open), 0u);
  EXPECT_EQ(Send("close kaz"), 0u);
}

}  // namespace
