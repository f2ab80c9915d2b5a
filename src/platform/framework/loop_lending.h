#pragma once

#include "platform/win_types.h"

// Lends the toolkit's loop to the media layer on its thread: the sound
// server's socket and the timer of libpulse's, which rings an output's
// notices, are watched there, with no thread of the layer's own to wake and
// no hand-off to this one.
void AfxLendLoopToMedia();

// For the notice sink: a notice raised while the loop serves a media watch
// is kept, and delivered once that is done as the loop would deliver it
// posted, without a pass of the loop of its own. False elsewhere, where it
// is posted.
bool AfxKeepRungNotice(HWND window, WPARAM code, LPARAM deviceId);
