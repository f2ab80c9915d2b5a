#include "platform/system/tick_count.h"

#include <chrono>
#include <thread>

namespace {

class SteadyTickSource final : public TickSource {
 public:
  DWORD Now() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(ms.count());
  }
  void Wait(DWORD ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SteadyTickSource steadyTicks;
TickSource* currentTicks = &steadyTicks;

}  // namespace

DWORD GetTickCount() { return currentTicks->Now(); }

void Sleep(DWORD ms) { currentTicks->Wait(ms); }

void SetTickSource(TickSource* source) { currentTicks = source != nullptr ? source : &steadyTicks; }
