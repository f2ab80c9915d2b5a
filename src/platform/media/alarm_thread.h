// A thread of its own that runs one callback when the time it was last set
// for comes: a waiting output's timer that costs its sound server's thread
// nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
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
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Clock::time_point> due_;
  bool stopping_ = false;
  std::thread thread_;
};
