#pragma once

#include <chrono>
#include <functional>

#include "platform/win_types.h"

// Where completion notices go. Called from the media layer's own notice
// thread, never from inside mciSendString; the framework installs a sink
// that posts MM_MCINOTIFY(code, deviceId) to the window through its
// thread-safe queue. Notices are delivered one at a time, in the order they
// were posted.
using MciNotifySink = std::function<void(HWND window, WPARAM code, LPARAM deviceId)>;

// Replaces the sink; an empty sink drops notices.
void SetMciNotifySink(MciNotifySink sink);

// Hands a completion notice to the sink on the notice thread, so it is never
// delivered inside the call or the audio callback that raised it.
void PostMciNotify(HWND window, WPARAM code, LPARAM deviceId);

// Runs post; a notice it posts goes to the sink at once on this thread when
// nothing posted earlier is still on its way, sparing two thread hand-offs.
// Only for callers outside any command and any lock a command takes: the
// renderer's message loop, an output's own timer where it rings.
void PostMciNotifiesHere(const std::function<void()>& post);

// Called by the framework as it hands MM_MCINOTIFY to the window. A pause
// the window times from a notice began here, not when the notice was
// raised: how long the notice took to get here is no part of it.
void NoteMciNotifyDelivered();
// When the last notice was handed to a window; the clock's epoch before any.
std::chrono::steady_clock::time_point LastMciNotifyDelivered();
