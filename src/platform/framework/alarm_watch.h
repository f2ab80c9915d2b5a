#pragma once

// Lends the toolkit's loop to the media layer's alarms made on its thread:
// an output's notice is then rung where it is delivered, with no thread of
// the alarm's own to wake and no hand-off to this one.
void AfxLendLoopToAlarms();
