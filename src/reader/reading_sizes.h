// The two sizes a reading is made of.
#pragma once

#include "platform/win_types.h"

// Bytes of the voice bank's sound data that hold one syllable.
inline constexpr LONG kUnitBytes = 3200;
// The pause after a run of characters that are shown but not spoken.
inline constexpr DWORD kPauseMs = 300;
