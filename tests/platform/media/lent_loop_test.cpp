// What the media layer watches on the loop lent it: nothing is watched on a
// thread with no loop; a watch is ended with it; a wait that holds the loop
// serves the thread's watches itself, each when its descriptor is ready,
// until what it waits for is done or its time is up, and never one that
// another has ended meanwhile.
#include "platform/media/lent_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "support/event_descriptor.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A loop of the test's own, lent while it lives: what it was asked to watch.
struct TestLoop {
  struct Watched {
    int descriptor;
    LoopWatchFor what;
    bool ended = false;
  };
  std::vector<std::shared_ptr<Watched>> watched;

  TestLoop() {
    SetLoopWatcher([this](int descriptor, LoopWatchFor what, std::function<void()>) -> std::function<void()> {
      auto entry = std::make_shared<Watched>(Watched{descriptor, what});
      watched.push_back(entry);
      return [entry] { entry->ended = true; };
    });
  }
  ~TestLoop() { SetLoopWatcher({}); }
};

TEST(LentLoop, AWatchIsLentOnlyWhereALoopIsAndEndsWithIt) {
  EventDescriptor event;
  {
    LoopWatch unlent(event.fd, LoopWatchFor::Reading, [] {});
    EXPECT_FALSE(unlent.Watching()) << "no watcher set";
  }
  TestLoop loop;
  {
    LoopWatch watch(event.fd, LoopWatchFor::Writing, [] {});
    EXPECT_TRUE(watch.Watching());
    ASSERT_EQ(loop.watched.size(), 1U);
    EXPECT_EQ(loop.watched[0]->descriptor, event.fd);
    EXPECT_EQ(loop.watched[0]->what, LoopWatchFor::Writing);
    EXPECT_FALSE(loop.watched[0]->ended);
  }
  EXPECT_TRUE(loop.watched[0]->ended);
}

TEST(LentLoop, AWaitHoldingTheLoopServesEachWatchWhenReadyUntilDoneOrTimeIsUp) {
  struct Case {
    const char* name;
    milliseconds signalAfter;  // negative: never
    milliseconds waitFor;
    bool done;
  };
  const Case cases[] = {
      {"ready within the wait: served, and the wait ends there", milliseconds(20), milliseconds(5000), true},
      {"never ready: the wait ends at its time", milliseconds(-1), milliseconds(40), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLoop loop;
    EventDescriptor readable;
    EventDescriptor idle;
    int served = 0;
    int idleServed = 0;
    LoopWatch watch(readable.fd, LoopWatchFor::Reading, [&] {
      ASSERT_TRUE(readable.Take());
      ++served;
    });
    LoopWatch notReady(idle.fd, LoopWatchFor::Reading, [&] { ++idleServed; });
    std::thread signaller;
    if (c.signalAfter >= milliseconds(0)) {
      signaller = std::thread([&] {
        std::this_thread::sleep_for(c.signalAfter);
        EXPECT_TRUE(readable.Signal());
      });
    }
    const auto start = Clock::now();
    const bool done = ServeWatchesUntil(start + c.waitFor, [&] { return served > 0; });
    const auto waited = Clock::now() - start;
    if (signaller.joinable()) signaller.join();
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(served, c.done ? 1 : 0);
    EXPECT_EQ(idleServed, 0) << "a watch is served only when its descriptor is ready";
    if (c.done) {
      EXPECT_GE(waited, c.signalAfter);
      EXPECT_LT(waited, c.waitFor);
    } else {
      EXPECT_GE(waited, c.waitFor);
    }
  }
}

TEST(LentLoop, AWaitServesWritingWatchesAndNeverOneEndedByAnotherServedBeforeIt) {
  TestLoop loop;
  EventDescriptor first;
  EventDescriptor second;
  std::vector<int> served;
  std::unique_ptr<LoopWatch> secondWatch;
  LoopWatch firstWatch(first.fd, LoopWatchFor::Writing, [&] {
    served.push_back(1);
    secondWatch.reset();
  });
  secondWatch = std::make_unique<LoopWatch>(second.fd, LoopWatchFor::Writing, [&] { served.push_back(2); });
  // Both are writable from the start: the first served ends the second, and
  // is served again in the next pass.
  EXPECT_TRUE(ServeWatchesUntil(Clock::now() + milliseconds(5000), [&] { return served.size() >= 2; }));
  EXPECT_EQ(served, (std::vector<int>{1, 1}));
}

}  // namespace
