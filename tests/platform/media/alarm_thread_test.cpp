// The timer thread a sound-server output waits on: rings never before the
// time last set, once per setting, not at a time replaced, not after it is
// gone; ring may set the next time itself; and setting a time does not wake
// the thread.
#include "platform/media/alarm_thread.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = AlarmThread::Clock;
using std::chrono::hours;
using std::chrono::milliseconds;

// What rang, seen from the test's thread.
struct Rings {
  std::mutex mutex;
  std::condition_variable rang;
  std::vector<Clock::time_point> at;

  void Ring() {
    {
      std::scoped_lock lock(mutex);
      at.push_back(Clock::now());
    }
    rang.notify_all();
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    return rang.wait_for(lock, std::chrono::seconds(10), [&] { return at.size() >= count; });
  }
  std::size_t Count() {
    std::scoped_lock lock(mutex);
    return at.size();
  }
};

TEST(AlarmThread, RingsOnceAndNeverBeforeTheTimeSet) {
  Rings rings;
  AlarmThread alarm([&] { rings.Ring(); });
  const auto when = Clock::now() + milliseconds(30);
  alarm.SetFor(when);
  ASSERT_TRUE(rings.WaitFor(1));
  std::this_thread::sleep_for(milliseconds(50));
  std::scoped_lock lock(rings.mutex);
  ASSERT_EQ(rings.at.size(), 1U);
  EXPECT_GE(rings.at[0], when);
}

TEST(AlarmThread, EachTimeSetReplacesTheOneBefore) {
  struct Case {
    const char* name;
    Clock::duration first;
    Clock::duration then;
    bool rings;
  };
  const Case cases[] = {
      {"a sooner time wakes a thread waiting for a far one", hours(1), milliseconds(0), true},
      {"a later time: the earlier one does not ring", milliseconds(20), hours(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rings rings;
    {
      AlarmThread alarm([&] { rings.Ring(); });
      const auto now = Clock::now();
      alarm.SetFor(now + c.first);
      alarm.SetFor(now + c.then);
      if (c.rings) {
        EXPECT_TRUE(rings.WaitFor(1));
      } else {
        std::this_thread::sleep_for(milliseconds(80));
      }
    }  // gone, with a time still set: returns, and nothing rings after
    EXPECT_EQ(rings.Count(), c.rings ? 1U : 0U);
  }
}

// How often a thread of this process has gone to sleep and been woken.
long VoluntarySwitches(pid_t thread) {
  std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  }
  return -1;
}

TEST(AlarmThread, SettingATimeDoesNotWakeTheThread) {
  Rings rings;
  std::atomic<pid_t> thread{0};
  AlarmThread alarm([&] {
    thread = ::gettid();
    rings.Ring();
  });
  alarm.SetFor(Clock::now());
  ASSERT_TRUE(rings.WaitFor(1));
  std::this_thread::sleep_for(milliseconds(20));  // back waiting
  const long before = VoluntarySwitches(thread);
  ASSERT_GE(before, 0);
  // Each sooner than the one before: a thread waiting for its time would
  // have to be woken for every one of them.
  constexpr int kSettings = 50;
  const auto far = Clock::now() + hours(1);
  for (int i = 0; i < kSettings; ++i) {
    alarm.SetFor(far - milliseconds(i));
    std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_LT(VoluntarySwitches(thread) - before, kSettings / 5);
  EXPECT_EQ(rings.Count(), 1U);
}

TEST(AlarmThread, RingMaySetTheNextTime) {
  Rings rings;
  AlarmThread* self = nullptr;
  AlarmThread alarm([&] {
    rings.Ring();
    if (rings.Count() < 3) self->SetFor(Clock::now() + milliseconds(5));
  });
  self = &alarm;
  alarm.SetFor(Clock::now());
  EXPECT_TRUE(rings.WaitFor(3));
}

}  // namespace
