#pragma once

#include <functional>

#include "platform/win_types.h"

// Hands a completion notice to the sink on the notice thread, so it is never
// delivered inside the call or the audio callback that raised it.
void PostMciNotify(HWND window, WPARAM code, LPARAM deviceId);

// Runs post; a notice it posts goes to the sink at once on this thread when
// nothing posted earlier is still on its way, sparing two thread hand-offs.
// Only for callers outside any command: the renderer's message loop.
void PostMciNotifiesHere(const std::function<void()>& post);
