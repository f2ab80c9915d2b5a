// The two sizes a reading is made of.
#pragma once

#include "platform/media/mmsystem.h"
#include "platform/win_types.h"

// Bytes of the voice bank's sound data that hold one syllable.
inline constexpr LONG kUnitBytes = 3200;
// The pause after a run of characters that are shown but not spoken.
inline constexpr DWORD kPauseMs = 300;
// The pause at a speed (percent of the normal pace) keeps its share of the reading.
constexpr DWORD PauseMsAt(int speed) { return kPauseMs * kNormalSpeed / static_cast<DWORD>(speed); }
// The steps Slower and Faster take, in percent.
inline constexpr int kSpeedStep = 10;
