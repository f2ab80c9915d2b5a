/*
 * Turns a kernel timer into calls of one callback. Setting the alarm only rearms the timer; when
 * it expires, either the lent loop or the alarm's own thread reads it and rings. That choice is
 * made once, in the constructor, and the destructor and RingHereBy follow it.
 */
#include "platform/media/notice_alarm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

#include "platform/system/start_thread.h"

namespace {

static_assert(NoticeAlarm::Clock::is_steady);

int NewTimer() {
  const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  if (timer < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw std::system_error(errno, std::system_category(), "timerfd_create");
  }
  return timer;
}

// The clock's epoch disarms a timer; a time at or before it has passed anyway.
itimerspec At(NoticeAlarm::Clock::time_point when) {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  const auto nanoseconds = since > 0 ? since : 1;
  itimerspec spec{};
  // 2.5 s is split into 2 seconds and 500,000,000 nanoseconds, as the kernel refuses a nanosecond
  // part of a whole second or more.
  spec.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
  spec.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
  return spec;
}

std::mutex watcherMutex;
AlarmWatcher watcher;

AlarmWatcher CurrentWatcher() {
  std::scoped_lock lock(watcherMutex);
  return watcher;
}

}  // namespace

void SetAlarmWatcher(AlarmWatcher replacement) {
  std::scoped_lock lock(watcherMutex);
  watcher = std::move(replacement);
}

NoticeAlarm::NoticeAlarm(std::function<void()> ring) : ring_(std::move(ring)), timer_(NewTimer()) {
  try {
    if (const AlarmWatcher watch = CurrentWatcher()) {
      // Read only when the loop says it can be: a loop never blocks on it.
      ::fcntl(timer_, F_SETFL, ::fcntl(timer_, F_GETFL) | O_NONBLOCK);
      unwatch_ = watch(timer_, [this] { RingIfDue(); });
    }
    if (!unwatch_) thread_ = StartThread([this] { Run(); });
  } catch (...) {
    ::close(timer_);
    // A constructor that throws gets no destructor call, so the timer is closed here.
    throw;
  }
}

NoticeAlarm::~NoticeAlarm() {
  if (unwatch_) {
    unwatch_();
  } else {
    // Set before the timer, so the thread finds it on waking. Should a ring under way set a later
    // time, Run still sees the flag before it reads again.
    stopping_ = true;
    // The epoch becomes 1 ns, long past, so the timer expires at once and ends the blocking read.
    SetFor(Clock::time_point());
    thread_.join();
  }
  ::close(timer_);
}

void NoticeAlarm::SetFor(Clock::time_point when) {
  const itimerspec spec = At(when);
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

bool NoticeAlarm::RingHereBy(Clock::time_point until) {
  if (!unwatch_) return false;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  pollfd timer{timer_, POLLIN, 0};
  // With until already past, this looks without waiting.
  if (::poll(&timer, 1, static_cast<int>(std::max<decltype(left)>(left, 0))) > 0) RingIfDue();
  return true;
}

void NoticeAlarm::RingIfDue() {
  std::uint64_t expirations = 0;
  // Reading uses up the expiry, so a ring made in RingHereBy is not repeated by the loop. If the
  // alarm was set anew meanwhile, the read finds nothing and no ring comes early.
  if (::read(timer_, &expirations, sizeof expirations) == sizeof expirations) ring_();
}

void NoticeAlarm::Run() {
  while (!stopping_) {
    std::uint64_t expirations = 0;
    if (::read(timer_, &expirations, sizeof expirations) != sizeof expirations) continue;
    // The destructor's wake-up must not ring.
    if (stopping_) break;
    ring_();
  }
}
