// The toolkit's loop lent to alarms: one made on the loop's thread rings from
// the loop, on that thread, with no thread of its own; one made on another
// thread still waits on a thread of its own.
#include "platform/framework/alarm_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/media/notice_alarm.h"
#include "support/app_fixture.h"
#include "support/deliver_until.h"

namespace {

using Clock = NoticeAlarm::Clock;
using std::chrono::milliseconds;

std::size_t ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(AlarmWatch, AnAlarmRingsOnTheLoopOfTheThreadThatMadeIt) {
  EnsureToolkit();
  AfxLendLoopToAlarms();
  const std::size_t threads = ThreadCount();
  {
    std::vector<std::thread::id> rangOn;
    NoticeAlarm alarm([&] { rangOn.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(ThreadCount(), threads) << "no thread of its own";
    const auto when = Clock::now() + milliseconds(20);
    alarm.SetFor(when);
    ASSERT_TRUE(DeliverUntil([&] { return !rangOn.empty(); }));
    EXPECT_EQ(rangOn[0], std::this_thread::get_id());
    EXPECT_GE(Clock::now(), when);
  }

  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread([&] {
    std::atomic<bool> rang = false;
    std::atomic<bool> onThisThreadOrTheLoops = false;
    const std::thread::id self = std::this_thread::get_id();
    NoticeAlarm alarm([&] {
      onThisThreadOrTheLoops = std::this_thread::get_id() == self || std::this_thread::get_id() == loopThread;
      rang = true;
    });
    EXPECT_EQ(ThreadCount(), threads + 2) << "this one and the alarm's own";
    alarm.SetFor(Clock::now());
    for (int i = 0; i < 500 && !rang; ++i) std::this_thread::sleep_for(milliseconds(10));
    EXPECT_TRUE(rang);
    EXPECT_FALSE(onThisThreadOrTheLoops);
  }).join();
  SetAlarmWatcher({});
}

}  // namespace
