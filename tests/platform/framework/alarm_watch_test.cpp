// The toolkit's loop lent to alarms: one made on the loop's thread rings from
// the loop, on that thread, with no thread of its own; one made on another
// thread still waits on a thread of its own. A notice rung on the loop is
// delivered once the ring is done, without being posted, unless a message
// posted before it still waits: then it comes after that one.
#include "platform/framework/alarm_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "frame/main_frame.h"
#include "platform/framework/headless.h"
#include "platform/framework/native_window.h"
#include "platform/media/notice_alarm.h"
#include "platform/media/notice_poster.h"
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

TEST(AlarmWatch, ANoticeRungOnTheLoopComesInTheRingsPassAfterWhatWaitsBeforeIt) {
  constexpr UINT kPostedFirst = WM_USER + 1;
  struct Case {
    const char* name;
    bool postFirst;
    std::vector<UINT> delivered;
  };
  const Case cases[] = {
      {"nothing waits: delivered, never posted", false, {MM_MCINOTIFY}},
      {"a message posted before it waits: it comes first", true, {kPostedFirst, MM_MCINOTIFY}},
  };
  AppFixture fixture;
  fixture.PutMinimalData();
  fixture.Start();
  AppFixture::Settle();
  CWnd* window = fixture.frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UINT> delivered;
    AfxWatchMessages(window, [&](UINT message) {
      if (message == kPostedFirst || message == MM_MCINOTIFY) delivered.push_back(message);
    });
    bool rang = false;
    bool postedFromTheRing = true;
    NoticeAlarm alarm([&] {
      if (c.postFirst) PostMessage(window->m_hWnd, kPostedFirst, 0, 0);
      PostMciNotifiesHere([&] { PostMciNotify(window->m_hWnd, MCI_NOTIFY_SUCCESSFUL, 1); });
      postedFromTheRing = AfxMessagesWaiting() != c.postFirst;
      rang = true;
    });
    alarm.SetFor(Clock::now());
    ASSERT_TRUE(DeliverUntil([&] { return delivered.size() == c.delivered.size(); }));
    EXPECT_TRUE(rang);
    EXPECT_FALSE(postedFromTheRing);
    EXPECT_EQ(delivered, c.delivered);
    AfxWatchMessages(window, nullptr);
  }
}

}  // namespace
