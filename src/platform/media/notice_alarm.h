// Runs one callback when the time it was last set for comes. The time is a
// kernel timer's, so setting it never wakes anyone: the alarm wakes its
// watcher once for each ring. The watcher is the loop the framework lends
// (SetAlarmWatcher) when the alarm is made on that loop's thread: the
// notice it rings for is then raised where it is delivered, and no thread
// of the alarm's own wakes for it. Elsewhere a thread of its own waits.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class NoticeAlarm {
 public:
  using Clock = std::chrono::steady_clock;

  explicit NoticeAlarm(std::function<void()> ring);
  // Returns once ring is not running; it never runs again. One a loop
  // watches is destroyed on that loop's thread.
  ~NoticeAlarm();
  NoticeAlarm(const NoticeAlarm&) = delete;
  NoticeAlarm& operator=(const NoticeAlarm&) = delete;

  // Replaces the time set before; ring may set the next.
  void SetFor(Clock::time_point when);

  // For a caller that blocks the loop watching the alarm while it waits for
  // something a ring brings: waits until the time set or until, whichever
  // comes first, and rings if the time came. False, having waited for
  // nothing, when the alarm rings on a thread of its own, which rings anyway.
  bool RingHereBy(Clock::time_point until);

 private:
  void RingIfDue();
  void Run();

  const std::function<void()> ring_;
  const int timer_;  // a timerfd on the steady clock's own clock
  std::function<void()> unwatch_;  // set when a loop watches the timer
  std::atomic<bool> stopping_{false};  // its own thread's: set before it is woken for the last time
  std::thread thread_;
};

// Watches a descriptor on the calling thread's loop, calling readable when
// it can be read; returns what ends the watch, or nothing when this thread
// has no loop to lend.
using AlarmWatcher = std::function<std::function<void()>(int descriptor, std::function<void()> readable)>;

// Replaces the watcher later alarms ask; an empty one gives every alarm a
// thread of its own.
void SetAlarmWatcher(AlarmWatcher watcher);
