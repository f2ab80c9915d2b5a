// A tick source that moves only when waited on (or by hand), so pauses are
// measured without real time passing.
#pragma once

#include "platform/system/tick_count.h"

class FakeClock final : public TickSource {
 public:
  explicit FakeClock(DWORD start = 1'000'000) : now(start) { SetTickSource(this); }
  ~FakeClock() override { SetTickSource(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  DWORD Now() override {
    const DWORD t = now;
    now += stepPerRead;
    return t;
  }
  void Wait(DWORD ms) override {
    now += ms;
    waited += ms;
    ++waits;
  }

  DWORD now;
  DWORD stepPerRead = 0;  // time that passes at every look at the clock
  DWORD waited = 0;       // total time spent waiting
  int waits = 0;          // how many times it was waited on
};
