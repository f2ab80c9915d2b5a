// The reading loop's two globals, one each for the whole program.
#pragma once

#include "platform/win_types.h"

// The character being read, from byte 0: a zero-terminated pattern of at
// most two bytes (byte 2 is never written).
extern char g_szChar[4];
// Tick count at which the pending pause began; 0: no pause pending.
extern DWORD g_dwPauseStart;
