/*
 * Sends time and sleep calls through one replaceable source shared by all threads, by default the
 * steady clock. Only that clock's Wait records a due time, separately for each thread; a
 * replacement source leaves it as it was.
 */
#include "platform/system/tick_count.h"

#include <chrono>
#include <thread>

namespace {

thread_local std::chrono::steady_clock::time_point t_sleepDue;

class SteadyTickSource final : public TickSource {
 public:
  DWORD Now() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(ms.count());
  }
  void Wait(DWORD ms) override {
    // Stored before sleeping, so a late wake-up doesn't shift the recorded time.
    t_sleepDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::this_thread::sleep_until(t_sleepDue);
  }
};

SteadyTickSource steadyTicks;
TickSource* currentTicks = &steadyTicks;
void (*beforeSleep)() = nullptr;

}  // namespace

DWORD GetTickCount() { return currentTicks->Now(); }

void Sleep(DWORD ms) {
  // Runs before Wait, so time spent in the hook adds to the pause.
  if (beforeSleep != nullptr) beforeSleep();
  currentTicks->Wait(ms);
}

void SetBeforeSleep(void (*hook)()) { beforeSleep = hook; }

void SetTickSource(TickSource* source) { currentTicks = source != nullptr ? source : &steadyTicks; }

std::chrono::steady_clock::time_point LastSleepDueOnThisThread() { return t_sleepDue; }
