// The joining of queued plays into one output stream, free of threads and
// devices so it can be checked byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

struct QueuedSegment {
  std::uint64_t id;
  std::vector<std::uint8_t> samples;
  std::size_t handedOut = 0;
  bool noticed = false;
};

struct MixEvents {
  std::vector<std::uint64_t> noticed;   // now end within one buffer
  std::vector<std::uint64_t> finished;  // last byte handed out; gone from the queue
};

// Marks, and lists in `noticed`, every segment not yet noticed whose end,
// counting the queue back to back from what is left of its front, lies
// within `lookahead` bytes: the next buffer will finish it.
void CollectDueNotices(std::deque<QueuedSegment>& queue, std::size_t lookahead,
                       std::vector<std::uint64_t>& noticed);

// Fills `out` straight from one segment into the next and pads with `silence`
// only when the queue runs dry. Notices fall due for one more buffer of
// out.size() bytes, so the next play can be queued before the device needs it.
MixEvents MixInto(std::deque<QueuedSegment>& queue, std::span<std::uint8_t> out,
                  std::uint8_t silence);

// Keeps only the first `keep` bytes still to be handed out; the rest is dropped.
void TrimQueue(std::deque<QueuedSegment>& queue, std::size_t keep);
