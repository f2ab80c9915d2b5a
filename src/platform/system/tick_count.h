// Milliseconds for the program's timing, behind a seam so tests and the
// renderer can run the pause wait on a clock of their own.
#pragma once

#include <chrono>

#include "platform/win_types.h"

// Monotonic milliseconds taken to 32 bits: wraps after about 49.7 days.
DWORD GetTickCount();

// Gives up the processor for about ms milliseconds (at least a moment).
void Sleep(DWORD ms);

// Run before each Sleep, on the sleeping thread: what the window system
// holds back is sent before a thread that paints stops for a while.
void SetBeforeSleep(void (*hook)());

// When the last Sleep on the calling thread, on the real clock, was due to
// end (the clock's epoch before any): a sound queued after a wait is timed
// from there, so a wake-up made late by a busy machine does not lengthen
// the wait as heard.
std::chrono::steady_clock::time_point LastSleepDueOnThisThread();

class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual DWORD Now() = 0;
  virtual void Wait(DWORD ms) = 0;
};

// nullptr restores the real clock. The caller keeps the source alive.
void SetTickSource(TickSource* source);

// Installs a source for as long as it lives.
class ScopedTickSource {
 public:
  explicit ScopedTickSource(TickSource* source) { SetTickSource(source); }
  ~ScopedTickSource() { SetTickSource(nullptr); }
  ScopedTickSource(const ScopedTickSource&) = delete;
  ScopedTickSource& operator=(const ScopedTickSource&) = delete;
};
