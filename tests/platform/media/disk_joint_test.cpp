// Through SDL's disk driver, paced in real time: a unit played from the
// previous unit's notice follows it in the written stream with nothing between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "media_test_support.h"

namespace {

using namespace media_test;

// 1600 samples of two bytes, about 145 ms at 11025 Hz mono.
constexpr int kUnitBytes = 3200;
constexpr int kUnitSamples = kUnitBytes / 2;

// Unit u holds the samples u*10000+1 ... u*10000+1600: none is silence, and
// each tells where it came from.
std::int16_t Sample(int unit, int i) { return static_cast<std::int16_t>(unit * 10000 + i + 1); }

TEST(DiskDriver, UnitsPlayedFromEachOthersNoticesJoinWithoutSilence) {
  const std::string streamFile = "media_disk_stream.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", streamFile.c_str(), 1);
  ::unsetenv("SDL_DISKAUDIODELAY");

  TempDir dir;
  std::vector<std::uint8_t> bank;
  for (int unit = 0; unit < 3; ++unit) {
    for (int i = 0; i < kUnitSamples; ++i) {
      // Unsigned before splitting into bytes, low byte first as WAV stores them. The largest
      // sample, 21600, fits in 16 bits with its sign.
      const auto sample = static_cast<std::uint16_t>(Sample(unit, i));
      bank.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      bank.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
  }
  WriteWav(dir.Path() / "bank.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, bank);

  NoticeLog log;
  const HWND window = FakeWindow(9);
  ASSERT_EQ(Send("open \"" + (dir.Path() / "bank.wav").string() + "\" type waveaudio alias kaz"), 0u);
  // This notice is the first in the log, so unit u's own is number 2 + u.
  ASSERT_EQ(Send("set kaz time format bytes notify", nullptr, 0, window), 0u);
  ASSERT_EQ(log.WaitFor(1).size(), 1u);
  for (int unit = 0; unit < 3; ++unit) {
    // The next unit is asked for only after the notice of the one before it, so the stream stays
    // unbroken only if that notice comes early enough for the next unit to be queued before the
    // output runs dry.
    const std::string play = "play kaz from " + std::to_string(unit * kUnitBytes) + " to " +
                             std::to_string((unit + 1) * kUnitBytes) + " notify";
    ASSERT_EQ(Send(play, nullptr, 0, window), 0u);
    ASSERT_EQ(log.WaitFor(2 + unit).size(), 2u + unit) << "notice of unit " << unit;
  }
  ASSERT_EQ(Send("close kaz"), 0u);

  std::ifstream in(streamFile, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> stream(bytes.size() / 2);
  std::memcpy(stream.data(), bytes.data(), stream.size() * 2);

  std::vector<std::ptrdiff_t> first, last;
  for (int unit = 0; unit < 3; ++unit) {
    // The units' values do not overlap (1 to 1600, 10001 to 11600, 20001 to 21600), so the first
    // match for a unit's first sample is its start.
    const auto start = std::find(stream.begin(), stream.end(), Sample(unit, 0));
    ASSERT_NE(start, stream.end()) << "unit " << unit << " never played";
    ASSERT_LE(std::distance(start, stream.end()), std::ptrdiff_t{0} + stream.size());
    // Checked before the loop below indexes a whole unit from start.
    ASSERT_GE(stream.end() - start, kUnitSamples) << "unit " << unit << " cut short";
    for (int i = 0; i < kUnitSamples; ++i) ASSERT_EQ(start[i], Sample(unit, i)) << "unit " << unit << " at " << i;
    first.push_back(start - stream.begin());
    last.push_back(first.back() + kUnitSamples - 1);
  }
  for (int joint = 0; joint < 2; ++joint) {
    // With unit 0 at samples 0 to 1599 and unit 1 starting at 1600, the gap is (1600 - 1599 - 1) *
    // 2 = 0 bytes; one silent sample between them would give 2.
    const auto gapBytes = (first[joint + 1] - last[joint] - 1) * 2;
    std::cout << "joint " << joint + 1 << ": " << gapBytes << " bytes between units\n";
    RecordProperty("joint_gap_bytes_" + std::to_string(joint + 1), static_cast<int>(gapBytes));
    EXPECT_EQ(gapBytes, 0) << "joint " << joint + 1;
  }
  const auto after = stream.begin() + last[2] + 1;
  EXPECT_TRUE(std::all_of(after, stream.end(), [](std::int16_t s) { return s == 0; }))
      << "only silence after the last unit";
}

}  // namespace
