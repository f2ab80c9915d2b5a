/*
 * Pure arithmetic on stream positions and clock times: one function picks the byte a play starts
 * at, the other measures the pause before it.
 */
#include "platform/media/stream_placement.h"

#include <algorithm>

std::uint64_t PlayStart(std::uint64_t earliest, std::uint64_t soundEnd, std::optional<std::uint64_t> sinceNotice) {
  if (soundEnd >= earliest) return soundEnd;
  // With earliest 100 and soundEnd 80, a sinceNotice of 50 gives 130; 10, or none, gives 100.
  return std::max(earliest, sinceNotice ? soundEnd + *sinceNotice : 0);
}

std::chrono::steady_clock::duration QueuedAfterNotice(std::chrono::steady_clock::time_point noticeRan,
                                                      std::chrono::steady_clock::time_point delivered,
                                                      std::chrono::steady_clock::time_point sleepDue,
                                                      std::chrono::steady_clock::time_point queued) {
  const auto noticed = std::max(noticeRan, delivered);
  if (sleepDue > noticed && sleepDue < queued) queued = sleepDue;
  return queued - noticed;
}
