// Where completion notices go.
#pragma once

#include <functional>

#include "platform/win_types.h"

// Called from the media layer's own notice thread, never from inside
// mciSendString; the framework installs a sink that posts
// MM_MCINOTIFY(code, deviceId) to the window through its thread-safe queue.
// Notices are delivered one at a time, in the order they were posted.
using MciNotifySink = std::function<void(HWND window, WPARAM code, LPARAM deviceId)>;

// Replaces the sink; an empty sink drops notices.
void SetMciNotifySink(MciNotifySink sink);

// Called on the thread that opens a device, each time one opens on the
// silent output because neither a sound server nor a sound card answered
// (the media layer itself tells standard error once per run).
using NoSoundOutputSink = std::function<void()>;
void SetNoSoundOutputSink(NoSoundOutputSink sink);
