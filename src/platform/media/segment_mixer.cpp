/*
 * Joins queued sounds into one buffer after another and tells which of them end soon. MixInto
 * copies from the front segment, pops it once spent, then has CollectDueNotices look one buffer
 * further. All state is in the caller's queue, so the caller does any locking.
 */
#include "platform/media/segment_mixer.h"

#include <algorithm>

void CollectDueNotices(std::deque<QueuedSegment>& queue, std::size_t lookahead,
                       std::vector<std::uint64_t>& noticed) {
  std::size_t end = 0;
  for (QueuedSegment& segment : queue) {
    end += segment.samples.size() - segment.handedOut;
    if (end > lookahead) break;
    if (!segment.noticed) {
      segment.noticed = true;
      noticed.push_back(segment.id);
    }
  }
}

MixEvents MixInto(std::deque<QueuedSegment>& queue, std::span<std::uint8_t> out,
                  std::uint8_t silence) {
  MixEvents events;
  std::size_t filled = 0;
  while (!queue.empty()) {
    QueuedSegment& front = queue.front();
    const std::size_t count = std::min(out.size() - filled, front.samples.size() - front.handedOut);
    std::copy_n(front.samples.begin() + static_cast<std::ptrdiff_t>(front.handedOut), count,
                out.begin() + static_cast<std::ptrdiff_t>(filled));
    front.handedOut += count;
    filled += count;
    if (front.handedOut < front.samples.size()) break;
    // Popped before the look ahead below could see it, so its notice is due now.
    if (!front.noticed) events.noticed.push_back(front.id);
    events.finished.push_back(front.id);
    queue.pop_front();
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(filled), out.end(), silence);
  CollectDueNotices(queue, out.size(), events.noticed);
  return events;
}

void TrimQueue(std::deque<QueuedSegment>& queue, std::size_t keep) {
  std::size_t kept = 0;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    const std::size_t remaining = it->samples.size() - it->handedOut;
    if (kept + remaining > keep) {
      // With keep 100 and segments of 60 and 70 bytes left, the second is cut to its handedOut
      // plus 40.
      it->samples.resize(it->handedOut + (keep - kept));
      queue.erase(it + 1, queue.end());
      return;
    }
    kept += remaining;
  }
}
