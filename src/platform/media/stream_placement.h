// Where a play begins in a stream that takes each play whole at a position
// of its own (the sound server's), free of the server so it can be checked
// case by case. Positions are bytes from the stream's start.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// earliest: the first byte the server has surely not taken yet. soundEnd: where the sound queued last ends (0 before any). sinceNotice:
// the time since that sound's notice was posted, in bytes of sound, if it
// was and nothing has been queued since.
//
// A play queued before the server has taken the end of the sound before
// joins it with nothing between. Once the server has taken it, the play
// starts as long after that end as it was queued after the notice, so a
// silence timed from the notice comes out whole; counted by the clock, not
// by the server's play position, whose estimate drifts. Never before
// `earliest`: what the server has taken is gone.
std::uint64_t PlayStart(std::uint64_t earliest, std::uint64_t soundEnd, std::optional<std::uint64_t> sinceNotice);

// How long after a notice a play was queued, as a pause timed from that
// notice sees it: from when the window had the notice, if that came after
// the notice ran, to when the caller's wait since was due to end, if it
// woke late. How long the notice took to arrive, and a late wake-up on a
// busy machine, are no part of the pause.
std::chrono::steady_clock::duration QueuedAfterNotice(std::chrono::steady_clock::time_point noticeRan,
                                                      std::chrono::steady_clock::time_point delivered,
                                                      std::chrono::steady_clock::time_point sleepDue,
                                                      std::chrono::steady_clock::time_point queued);
