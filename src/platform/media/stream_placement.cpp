#include "platform/media/stream_placement.h"

#include <algorithm>

std::uint64_t PlayStart(const StreamNow& now, std::uint64_t soundEnd, std::optional<std::uint64_t> sinceNotice) {
  if (soundEnd >= now.earliest) return soundEnd;
  return std::max(now.earliest, sinceNotice ? soundEnd + *sinceNotice : 0);
}
