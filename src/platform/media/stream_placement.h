// Where a play begins in a stream that takes each play whole at a position
// of its own (the sound server's), free of the server so it can be checked
// case by case. Positions are bytes from the stream's start.
#pragma once

#include <cstdint>
#include <optional>

struct StreamNow {
  std::uint64_t heard;     // the byte being heard now
  std::uint64_t earliest;  // the first byte the server has surely not taken yet
};

// soundEnd: where the sound queued last ends (0 before any). noticeLead: how
// far ahead of the heard position that sound ended when its notice was
// posted, if it was and nothing has been queued since.
//
// A play queued before the server has taken the end of the sound before
// joins it with nothing between. Once the server has taken it, the notice's
// lead is waited out first: a play queued a pause after the notice starts
// that pause after the sound's end, so a silence timed from the notice comes
// out whole. Never before `earliest`: what the server has taken is gone.
std::uint64_t PlayStart(const StreamNow& now, std::uint64_t soundEnd, std::optional<std::uint64_t> noticeLead);
