#include "platform/media/stream_placement.h"

#include <algorithm>

std::uint64_t PlayStart(std::uint64_t earliest, std::uint64_t soundEnd, std::optional<std::uint64_t> sinceNotice) {
  if (soundEnd >= earliest) return soundEnd;
  return std::max(earliest, sinceNotice ? soundEnd + *sinceNotice : 0);
}
