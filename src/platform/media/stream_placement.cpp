#include "platform/media/stream_placement.h"

#include <algorithm>

std::uint64_t PlayStart(const StreamNow& now, std::uint64_t soundEnd, std::optional<std::uint64_t> noticeLead) {
  if (soundEnd >= now.earliest) return soundEnd;
  return std::max(now.earliest, noticeLead ? now.heard + *noticeLead : 0);
}
