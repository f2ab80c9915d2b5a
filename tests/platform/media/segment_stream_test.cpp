// The stream a real-time output plays from, on a clock the test turns: a
// play queued after its predecessor's notice keeps that distance after the
// predecessor's end, whether it joins or comes after a silence.
#include "platform/media/segment_stream.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Clock = SegmentStream::Clock;
using std::chrono::milliseconds;

// One frame per millisecond, four to a buffer, so times and bytes read alike.
const AudioFormat kFormat{SampleType::U8, 1000, 1};
constexpr int kBufferFrames = 4;
constexpr std::uint8_t kSilence = 0x80;

struct Case {
  const char* name;
  bool notify;              // whether the first play asks for a notice
  std::optional<int> wait;  // ms after the notice the second play is queued; none: inside the notice
  int gap;                  // silent bytes between the two plays
  int lag = 0;              // ms the device's fills fall behind real time after the first play's notice
};

TEST(SegmentStream, PlayKeepsItsDistanceFromTheNoticeAfterThePredecessorsEnd) {
  const Case cases[] = {
      {"queued inside the notice: joins", true, std::nullopt, 0},
      {"queued before the end: joins", true, 1, 0},
      {"queued once the stream ran dry: that long after the end", true, 26, 26},
      {"a pause of 300 ms", true, 300, 300},
      {"after a play without a notice: at the next buffer", false, 26, 32 - 10},
      {"a pause while the device runs behind real time: still its length", true, 300, 300, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::time_point now{};
    SegmentStream stream(kFormat, kBufferFrames, [&] { return now; });
    std::optional<Clock::time_point> noticed;
    const auto second = [] { return SoundSegment{"b", 0, 5, std::vector<std::uint8_t>(5, 2), nullptr}; };
    std::function<void()> onNotice;
    if (c.notify) {
      onNotice = [&] {
        noticed = now;
        if (!c.wait) stream.Queue(second());
      };
    }
    stream.Queue({"a", 0, 10, std::vector<std::uint8_t>(10, 1), onNotice});

    // A first play without a notice counts the wait from where its notice would have come.
    const Clock::time_point queueAt = Clock::time_point{} + milliseconds(4 + c.wait.value_or(0));
    std::vector<std::uint8_t> heard;
    bool queued = !c.wait.has_value();
    for (int fill = 0; fill < 100; ++fill) {
      const Clock::time_point fillAt =
          Clock::time_point{} + milliseconds(fill * kBufferFrames + (fill > 1 ? c.lag : 0));
      if (!queued && queueAt < fillAt) {
        now = queueAt;
        stream.Queue(second());
        queued = true;
      }
      now = fillAt;
      std::vector<std::uint8_t> buffer(kBufferFrames);
      stream.Fill(buffer);
      heard.insert(heard.end(), buffer.begin(), buffer.end());
    }
    if (c.notify) {
      ASSERT_TRUE(noticed.has_value());
      EXPECT_EQ(*noticed, Clock::time_point{} + milliseconds(4)) << "the buffer that leaves less than one to play";
    }

    const std::string played(heard.begin(), heard.end());
    ASSERT_EQ(played.find('\x01'), 0u);
    const std::size_t end = played.find_last_of('\x01') + 1;
    const std::size_t start = played.find('\x02');
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(end, 10u) << "the first play whole";
    EXPECT_EQ(static_cast<int>(start - end), c.gap);
    EXPECT_EQ(played.substr(end, start - end), std::string(start - end, static_cast<char>(kSilence)));
    EXPECT_EQ(played.substr(start, 5), std::string(5, '\x02')) << "the second play whole";
  }
}

}  // namespace
