/*
 * Runs a callback on its own thread, which blocks reading a kernel timer until the time given to
 * SetFor comes. Destruction raises the stop flag, sets the timer to a past time to end that read,
 * and joins the thread before closing the descriptor.
 */
#include "platform/media/alarm_thread.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>
#include <utility>

#include "platform/system/start_thread.h"

namespace {

static_assert(AlarmThread::Clock::is_steady);

int NewTimer() {
  const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  if (timer < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw std::system_error(errno, std::system_category(), "timerfd_create");
  }
  return timer;
}

// The clock's epoch disarms a timer; a time at or before it has passed anyway.
itimerspec At(AlarmThread::Clock::time_point when) {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  const auto nanoseconds = since > 0 ? since : 1;
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
  spec.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
  return spec;
}

}  // namespace

AlarmThread::AlarmThread(std::function<void()> ring)
    : ring_(std::move(ring)), timer_(NewTimer()), thread_([this] {
        // The destructor does not run when a constructor throws, so a thread that cannot start has
        // to release the timer here.
        try {
          return StartThread([this] { Run(); });
        } catch (...) {
          ::close(timer_);
          throw;
        }
      }()) {}

AlarmThread::~AlarmThread() {
  // Raised before the timer is set, so the thread it wakes sees the flag and leaves without
  // ringing.
  stopping_ = true;
  SetFor(Clock::time_point());
  thread_.join();
  ::close(timer_);
}

void AlarmThread::SetFor(Clock::time_point when) {
  const itimerspec spec = At(when);
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void AlarmThread::Run() {
  while (!stopping_) {
    std::uint64_t expirations = 0;
    if (::read(timer_, &expirations, sizeof expirations) != sizeof expirations) continue;
    if (stopping_) break;
    ring_();
  }
}
