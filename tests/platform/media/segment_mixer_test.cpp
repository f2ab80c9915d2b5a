// The joining of plays, byte for byte, with no device.
#include "platform/media/segment_mixer.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::uint64_t>;

// Segment n holds `size` bytes of the value n, so the stream shows whose byte is where.
QueuedSegment Segment(std::uint64_t id, std::size_t size) {
  // The id is narrowed to one byte and 0 would read as silence, so the scenarios keep to small ids
  // from 1.
  return {id, std::vector<std::uint8_t>(size, static_cast<std::uint8_t>(id))};
}

// One move of a scenario: it either queues a play or fills one buffer. The notices are compared in
// both cases, the finished ids after a fill alone.
struct Step {
  std::uint64_t queueId;  // 0: fill a buffer instead
  std::size_t queueSize;
  Ids noticed;   // at this step
  Ids finished;  // by this fill
};

// The steps run in order over one queue, and the buffers they fill are joined and compared with
// the stream, so its length is the number of fills times the buffer size.
struct Scenario {
  const char* name;
  std::size_t buffer;
  std::vector<Step> steps;
  std::string stream;  // every byte filled, '1' for segment 1, '.' for silence
};

// One character for each byte, readable for ids 1 to 9. Zero shows as silence, so the mixer has to
// be given 0 as its silence byte wherever this is used.
std::string Show(const std::vector<std::uint8_t>& bytes) {
  std::string shown;
  for (std::uint8_t b : bytes) shown += b == 0 ? '.' : static_cast<char>('0' + b);
  return shown;
}

TEST(SegmentMixer, PlaysJoinWithNothingBetweenAndNoticeOneBufferAhead) {
  // A notice is due once everything up to the end of its play fits one buffer, plays ahead of it
  // included. With 10 bytes and a buffer of 4, the first fill leaves 6 and gives none, the second
  // leaves 2 and gives it, and the third plays those 2, pads with 2 and finishes the play. Of the
  // short plays, the first three end at bytes 2, 4 and 6 of 8 and are noticed when queued; the
  // fourth ends at 9 and waits for a fill.
  const Scenario scenarios[] = {
      {"a long play is noticed when its rest fits one buffer",
       4,
       {{1, 10, {}, {}}, {0, 0, {}, {}}, {0, 0, {1}, {}}, {0, 0, {}, {1}}, {0, 0, {}, {}}},
       "11111111" "11.." "...."},
      {"a play queued on that notice follows with no byte between",
       4,
       {{1, 10, {}, {}}, {0, 0, {}, {}}, {0, 0, {1}, {}}, {2, 6, {}, {}},
        {0, 0, {2}, {1}}, {0, 0, {}, {2}}, {0, 0, {}, {}}},
       "11111111" "1122" "2222" "...."},
      {"two plays queued back to back run as one stream",
       4,
       {{1, 6, {}, {}}, {2, 5, {}, {}}, {0, 0, {1}, {}}, {0, 0, {2}, {1}}, {0, 0, {}, {2}}},
       "1111" "1122" "222."},
      {"a short play into an idle device is noticed at once",
       4,
       {{1, 3, {1}, {}}, {0, 0, {}, {1}}},
       "111."},
      {"several short plays finish inside one buffer",
       8,
       {{1, 2, {1}, {}}, {2, 2, {2}, {}}, {3, 2, {3}, {}}, {4, 3, {}, {}}, {0, 0, {4}, {1, 2, 3}},
        {0, 0, {}, {4}}},
       "11223344" "4......."},
      {"an empty play is noticed at once and finishes at the next buffer",
       4,
       {{1, 0, {1}, {}}, {0, 0, {}, {1}}},
       "...."},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    std::deque<QueuedSegment> queue;
    std::vector<std::uint8_t> stream;
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      if (step.queueId != 0) {
        queue.push_back(Segment(step.queueId, step.queueSize));
        Ids noticed;
        // Queueing may itself make a notice due, when little or nothing is ahead, so it is looked
        // for here without a fill.
        CollectDueNotices(queue, scenario.buffer, noticed);
        EXPECT_EQ(noticed, step.noticed) << "step " << i;
        continue;
      }
      // Prefilled with a value that is neither a play nor silence, so a byte the mixer leaves
      // unwritten shows up in the stream.
      std::vector<std::uint8_t> buffer(scenario.buffer, 0xEE);
      const MixEvents events = MixInto(queue, buffer, 0);
      EXPECT_EQ(events.noticed, step.noticed) << "step " << i;
      EXPECT_EQ(events.finished, step.finished) << "step " << i;
      stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    EXPECT_EQ(Show(stream), scenario.stream);
    // Finished plays must leave the queue, the empty one too.
    EXPECT_TRUE(queue.empty());
  }
}

TEST(SegmentMixer, PadsWithTheFormatsSilence) {
  std::deque<QueuedSegment> queue;
  queue.push_back(Segment(1, 2));
  std::vector<std::uint8_t> buffer(4);
  MixInto(queue, buffer, 0x80);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 1, 0x80, 0x80}));
}

TEST(SegmentMixer, TrimKeepsOnlyWhatIsStillToPlayWithinTheLimit) {
  // The limit counts bytes still to play over the whole queue, not the size of the segments. With
  // 2 of the first 8 handed out, 6 are left, so a limit of 7 keeps those and one byte of the
  // second play.
  struct Case {
    std::size_t handedOut;  // of segment 1, already played
    std::size_t keep;
    std::string rest;  // what further buffers play
  } cases[] = {
      {2, 4, "1111"},
      {2, 7, "1111112"},
      {2, 100, "11111122"},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    std::deque<QueuedSegment> queue;
    queue.push_back(Segment(1, 8));
    queue.push_back(Segment(2, 2));
    queue.front().handedOut = c.handedOut;
    TrimQueue(queue, c.keep);
    // Larger than both plays together, so one fill brings out all that the trim kept, and the
    // silence after it shows that nothing more was left.
    std::vector<std::uint8_t> buffer(16);
    MixInto(queue, buffer, 0);
    EXPECT_EQ(Show(buffer).substr(0, c.rest.size()), c.rest) << c.keep;
    EXPECT_EQ(Show(buffer).substr(c.rest.size()), std::string(16 - c.rest.size(), '.')) << c.keep;
    EXPECT_TRUE(queue.empty());
  }
}

}  // namespace
