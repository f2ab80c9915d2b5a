// The timer a sound-server output waits on: rings never before the time
// last set, once per setting, not at a time replaced, not after it is gone;
// ring may set the next time itself; setting a time does not wake the thread
// it waits on; and where a loop is lent it, the loop alone watches it.
#include "platform/media/notice_alarm.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = NoticeAlarm::Clock;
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

TEST(NoticeAlarm, RingsOnceAndNeverBeforeTheTimeSet) {
  Rings rings;
  NoticeAlarm alarm([&] { rings.Ring(); });
  const auto when = Clock::now() + milliseconds(30);
  alarm.SetFor(when);
  ASSERT_TRUE(rings.WaitFor(1));
  std::this_thread::sleep_for(milliseconds(50));
  std::scoped_lock lock(rings.mutex);
  ASSERT_EQ(rings.at.size(), 1U);
  EXPECT_GE(rings.at[0], when);
}

TEST(NoticeAlarm, EachTimeSetReplacesTheOneBefore) {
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
      NoticeAlarm alarm([&] { rings.Ring(); });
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

TEST(NoticeAlarm, SettingATimeDoesNotWakeTheThread) {
  Rings rings;
  std::atomic<pid_t> thread{0};
  NoticeAlarm alarm([&] {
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

TEST(NoticeAlarm, RingMaySetTheNextTime) {
  Rings rings;
  NoticeAlarm* self = nullptr;
  NoticeAlarm alarm([&] {
    rings.Ring();
    if (rings.Count() < 3) self->SetFor(Clock::now() + milliseconds(5));
  });
  self = &alarm;
  alarm.SetFor(Clock::now());
  EXPECT_TRUE(rings.WaitFor(3));
}

std::size_t ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A loop of the test's own, lent to the alarms made while it lives.
struct TestLoop {
  int descriptor = -1;
  std::function<void()> readable;
  bool unwatched = false;

  TestLoop() {
    SetAlarmWatcher([this](int fd, std::function<void()> onReadable) -> std::function<void()> {
      descriptor = fd;
      readable = std::move(onReadable);
      return [this] { unwatched = true; };
    });
  }
  ~TestLoop() { SetAlarmWatcher({}); }

  // One pass of the loop: waits at most wait for the descriptor.
  void Pass(milliseconds wait) {
    pollfd watched{descriptor, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(wait.count())) > 0) readable();
  }
};

TEST(NoticeAlarm, AWatchedAlarmRingsOnlyFromItsLoopAndOnlyWhenItsTimeHasCome) {
  std::vector<std::thread::id> rangOn;
  TestLoop loop;
  const std::size_t threads = ThreadCount();
  {
    NoticeAlarm alarm([&] { rangOn.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(ThreadCount(), threads) << "no thread of its own";
    ASSERT_GE(loop.descriptor, 0);

    loop.readable();  // a loop may say so before it is so
    EXPECT_TRUE(rangOn.empty());

    const auto when = Clock::now() + milliseconds(30);
    alarm.SetFor(when);
    loop.Pass(milliseconds(5));
    EXPECT_TRUE(rangOn.empty());
    for (int pass = 0; pass < 100 && rangOn.empty(); ++pass) loop.Pass(milliseconds(100));
    ASSERT_EQ(rangOn.size(), 1U);
    EXPECT_EQ(rangOn[0], std::this_thread::get_id());
    EXPECT_GE(Clock::now(), when);
    loop.Pass(milliseconds(20));
    EXPECT_EQ(rangOn.size(), 1U) << "once per setting";
  }
  EXPECT_TRUE(loop.unwatched);
}

TEST(NoticeAlarm, RingHereByRingsAWatchedAlarmWhileItsLoopIsHeld) {
  struct Case {
    const char* name;
    milliseconds alarmIn;
    milliseconds waitFor;
    bool rings;
  };
  const Case cases[] = {
      {"the time comes within the wait", milliseconds(20), milliseconds(5000), true},
      {"the wait ends first", milliseconds(5000), milliseconds(30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rings = 0;
    TestLoop loop;
    NoticeAlarm alarm([&] { ++rings; });
    const auto start = Clock::now();
    alarm.SetFor(start + c.alarmIn);
    EXPECT_TRUE(alarm.RingHereBy(start + c.waitFor));
    EXPECT_EQ(rings, c.rings ? 1 : 0);
    EXPECT_GE(Clock::now(), start + std::min(c.alarmIn, c.waitFor));
  }
}

TEST(NoticeAlarm, WithNoLoopLentRingHereByLeavesTheRingToItsThread) {
  Rings rings;
  NoticeAlarm alarm([&] { rings.Ring(); });
  const auto now = Clock::now();
  alarm.SetFor(now + milliseconds(20));
  EXPECT_FALSE(alarm.RingHereBy(now + hours(1))) << "returns at once";
  ASSERT_TRUE(rings.WaitFor(1));
  std::scoped_lock lock(rings.mutex);
  EXPECT_EQ(rings.at.size(), 1U);
}

}  // namespace
