// The toolkit's loop lent to the media layer: a watch made on the loop's
// thread is served from the loop, on that thread, with no thread of its own;
// one made on another thread is not watched. A notice raised while a watch
// is served is delivered once that is done, without being posted, unless a
// message posted before it still waits: then it comes after that one.
#include "platform/framework/loop_lending.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "frame/main_frame.h"
#include "platform/framework/headless.h"
#include "platform/framework/native_window.h"
#include "platform/media/lent_loop.h"
#include "platform/media/notice_poster.h"
#include "support/app_fixture.h"
#include "support/deliver_until.h"
#include "support/event_descriptor.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::size_t ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(LoopLending, AWatchIsServedOnTheLoopOfTheThreadThatMadeIt) {
  EnsureToolkit();
  AfxLendLoopToMedia();
  const std::size_t threads = ThreadCount();
  {
    EventDescriptor event;
    std::vector<std::thread::id> servedOn;
    LoopWatch watch(event.fd, LoopWatchFor::Reading, [&] {
      if (event.Take()) servedOn.push_back(std::this_thread::get_id());
    });
    EXPECT_TRUE(watch.Watching());
    EXPECT_EQ(ThreadCount(), threads) << "no thread of its own";
    ASSERT_TRUE(event.Signal());
    ASSERT_TRUE(DeliverUntil([&] { return !servedOn.empty(); }));
    EXPECT_EQ(servedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  }

  std::thread([&] {
    EventDescriptor event;
    const LoopWatch watch(event.fd, LoopWatchFor::Reading, [] {});
    EXPECT_FALSE(watch.Watching()) << "another thread's loop is not lent";
  }).join();
  SetLoopWatcher({});
}

TEST(LoopLending, ANoticeRaisedServingAWatchComesInThatPassAfterWhatWaitsBeforeIt) {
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
    bool served = false;
    bool postedWhileServed = true;
    EventDescriptor event;
    LoopWatch watch(event.fd, LoopWatchFor::Reading, [&] {
      if (!event.Take()) return;
      if (c.postFirst) PostMessage(window->m_hWnd, kPostedFirst, 0, 0);
      PostMciNotifiesHere([&] { PostMciNotify(window->m_hWnd, MCI_NOTIFY_SUCCESSFUL, 1); });
      postedWhileServed = AfxMessagesWaiting() != c.postFirst;
      served = true;
    });
    ASSERT_TRUE(event.Signal());
    ASSERT_TRUE(DeliverUntil([&] { return delivered.size() == c.delivered.size(); }));
    EXPECT_TRUE(served);
    EXPECT_FALSE(postedWhileServed);
    EXPECT_EQ(delivered, c.delivered);
    AfxWatchMessages(window, nullptr);
  }
}

}  // namespace
