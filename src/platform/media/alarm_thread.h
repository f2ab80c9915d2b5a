// A thread of its own that runs one callback when the time it was last set
// for comes: a waiting output's timer that costs its sound server's thread
// nothing. The time is a kernel timer's, so setting it never wakes the
// thread: it wakes once for each ring.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class AlarmThread {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AlarmThread(std::function<void()> ring);
  // Returns once ring is not running; it never runs again.
  ~AlarmThread();
  AlarmThread(const AlarmThread&) = delete;
  AlarmThread& operator=(const AlarmThread&) = delete;

  // Replaces the time set before; ring may set the next.
  void SetFor(Clock::time_point when);

 private:
  void Run();

  const std::function<void()> ring_;
  const int timer_;  // a timerfd on the steady clock's own clock
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
