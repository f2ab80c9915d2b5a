// Where a play begins in a stream the server takes whole: joined to the
// sound before while the server has not taken its end, as long after that
// end as it was queued after the notice once the server has, never where
// the server has been.
#include "platform/media/stream_placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  std::uint64_t earliest;  // the first byte the server has surely not taken yet
  std::uint64_t soundEnd;
  std::optional<std::uint64_t> sinceNotice;
  std::uint64_t start;
};

TEST(StreamPlacement, PlayStartsWhereItKeepsItsDistanceFromTheNotice) {
  // A sound ends at 10000; its notice came when 400 bytes of it were left.
  const Case cases[] = {
      {"queued from the notice: joins", 9900, 10000, 0, 10000},
      {"queued a little later, before the server took the end: joins", 9950, 10000, 50, 10000},
      // Its end is the first byte the server has not taken: still in time.
      {"the server has taken all but the end: joins", 10000, 10000, 120, 10000},
      {"the server took the end: as long after it as queued after the notice", 10100, 10000, 200, 10200},
      {"a pause of 3000 bytes after the notice: 3000 after the end", 12900, 10000, 3000, 13000},
      {"the position running slow: still by the time since the notice", 12890, 10000, 3000, 13000},
      {"no notice asked for: as soon as the server allows", 12900, 10000, std::nullopt, 12900},
      {"the first play of a stream", 1000, 0, std::nullopt, 1000},
      {"queued a moment after the server took the end: not behind the server", 10200, 10000, 150, 10200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayStart(c.earliest, c.soundEnd, c.sinceNotice), c.start);
  }
}

// A notice ran at 0 ms; the window then had it, waited, and queued a play.
TEST(StreamPlacement, TheTimeSinceANoticeLeavesOutItsWayThereAndALateWakeUp) {
  using std::chrono::milliseconds;
  const std::chrono::steady_clock::time_point ran{milliseconds(1000)};
  const auto at = [&](int ms) { return ran + milliseconds(ms); };
  const struct {
    const char* name;
    std::chrono::steady_clock::time_point delivered, sleepDue, queued;
    int since;  // ms
  } cases[] = {
      {"had at once, no wait", at(0), at(-5000), at(40), 40},
      {"had 20 ms late: counted from then", at(20), at(-5000), at(340), 320},
      {"an earlier notice's delivery: counted from the run", at(-300), at(-5000), at(340), 340},
      {"a 300 ms wait that woke 24 ms late: counted to its due end", at(20), at(320), at(344), 300},
      {"a wait that woke on time", at(20), at(320), at(320), 300},
      {"a wait before the notice is no part of it", at(20), at(-10), at(344), 324},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QueuedAfterNotice(ran, c.delivered, c.sleepDue, c.queued), milliseconds(c.since));
  }
}

}  // namespace
