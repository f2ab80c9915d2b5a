#pragma once

#include "platform/win_types.h"

// Lends the toolkit's loop to the media layer's alarms made on its thread:
// an output's notice is then rung where it is delivered, with no thread of
// the alarm's own to wake and no hand-off to this one.
void AfxLendLoopToAlarms();

// For the notice sink: a notice raised by an alarm the loop is ringing is
// kept, and delivered once the ring is done as the loop would deliver it
// posted, without a pass of the loop of its own. False elsewhere, where it
// is posted.
bool AfxKeepRungNotice(HWND window, WPARAM code, LPARAM deviceId);
