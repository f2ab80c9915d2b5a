#pragma once

#include "platform/win_types.h"

// Hands a completion notice to the sink on the notice thread, so it is never
// delivered inside the call or the audio callback that raised it.
void PostMciNotify(HWND window, WPARAM code, LPARAM deviceId);
