// libpulse's main-loop interface over the lent loop, driven as libpulse
// drives it: what is deferred runs when the loop is settled, again while it
// stays enabled; a descriptor ready now is served in the settle, one not
// ready is watched on the lent loop, and nothing nobody wants; an event freed
// by another's callback is not called again and its destroy callback runs
// once; a timer runs once, never before its time, and not once disabled.
#include "platform/media/pulse_loop.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A loop of the test's own, lent while it lives: the descriptors watched
// now; ServeWatchesUntil runs it.
struct TestLoop {
  // One entry for each watch in force, so a test can count the entries for a descriptor and
  // direction; undoing a watch erases its entry.
  std::vector<std::pair<int, LoopWatchFor>> watched;

  TestLoop() {
    // The callback handed over is dropped, so this loop only records what is watched and never
    // serves it. The function returned ends the watch and reaches back into this object, which is
    // why each test declares its TestLoop before its PulseLoop: the PulseLoop is then destroyed
    // first.
    SetLoopWatcher([this](int descriptor, LoopWatchFor what, std::function<void()>) -> std::function<void()> {
      watched.emplace_back(descriptor, what);
      return [this, descriptor, what] { std::erase(watched, std::pair{descriptor, what}); };
    });
  }
  ~TestLoop() { SetLoopWatcher({}); }
};

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    read = ends[0];
    write = ends[1];
  }
  ~Pipe() {
    ::close(read);
    ::close(write);
  }
  void Fill() const { ASSERT_EQ(::write(write, "x", 1), 1); }
  // The pipe blocks, so call this only when Fill has left a byte. Left unread, that byte would
  // keep the descriptor readable.
  void Drain() const {
    char byte;
    ASSERT_EQ(::read(read, &byte, 1), 1);
  }
};

// The wall-clock time `ahead` from now, the form time_new takes. Microseconds past a full second
// are carried, as a timeval needs them below a million: 990,000 plus 30 ms is 1,020,000, giving
// one second more and 20,000. `ahead` must not be negative.
timeval WallClockIn(milliseconds ahead) {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  const long long micros = static_cast<long long>(now.tv_usec) + ahead.count() * 1000;
  return {now.tv_sec + static_cast<time_t>(micros / 1'000'000), static_cast<suseconds_t>(micros % 1'000'000)};
}

TEST(PulseLoop, DeferredWorkRunsWhenSettledAndAgainWhileItStaysEnabled) {
  TestLoop lent;
  PulseLoop loop;
  ASSERT_TRUE(loop.Lent());
  pa_mainloop_api* api = loop.Api();
  struct State {
    pa_mainloop_api* api;
    int runs = 0;
  } state{api, 0};
  pa_defer_event* deferred = api->defer_new(
      api,
      [](pa_mainloop_api* a, pa_defer_event* e, void* s) {
        auto* st = static_cast<State*>(s);
        // Stays enabled for three runs, as a stream with more to send does.
        if (++st->runs >= 3) a->defer_enable(e, 0);
      },
      &state);
  EXPECT_EQ(state.runs, 0) << "nothing runs before the loop is settled";
  // One settle makes all three runs: the callback leaves its event enabled after runs 1 and 2 and
  // disables it in run 3.
  loop.Settle();
  EXPECT_EQ(state.runs, 3);
  loop.Settle();
  EXPECT_EQ(state.runs, 3) << "disabled";
  // The count is already 3, so the next run makes it 4 and disables the event again at once: one
  // run, not three.
  api->defer_enable(deferred, 1);
  loop.Settle();
  EXPECT_EQ(state.runs, 4);
  api->defer_free(deferred);
  loop.Settle();
  EXPECT_EQ(state.runs, 4);
}

TEST(PulseLoop, ADescriptorReadyIsServedInTheSettleAndOneNotReadyIsWatched) {
  TestLoop lent;
  PulseLoop loop;
  pa_mainloop_api* api = loop.Api();
  Pipe pipe;
  struct State {
    const Pipe* pipe;
    std::vector<pa_io_event_flags_t> served;
  } state{&pipe, {}};
  pa_io_event* io = api->io_new(
      api, pipe.read, PA_IO_EVENT_INPUT,
      [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t flags, void* s) {
        auto* st = static_cast<State*>(s);
        st->served.push_back(flags);
        st->pipe->Drain();
      },
      &state);
  const auto watched = [&](int descriptor, LoopWatchFor what) {
    return std::count(lent.watched.begin(), lent.watched.end(), std::pair{descriptor, what});
  };

  loop.Settle();
  EXPECT_TRUE(state.served.empty()) << "nothing to read yet";
  EXPECT_EQ(watched(pipe.read, LoopWatchFor::Reading), 1);

  pipe.Fill();
  loop.Settle();
  EXPECT_EQ(state.served, std::vector<pa_io_event_flags_t>{PA_IO_EVENT_INPUT}) << "served without waiting";

  pipe.Fill();
  // No Settle is called here by the test. Five seconds is only the limit; the wait ends once the
  // second byte is served.
  EXPECT_TRUE(ServeWatchesUntil(Clock::now() + milliseconds(5000), [&] { return state.served.size() == 2; }))
      << "served from the lent loop";

  api->io_enable(io, PA_IO_EVENT_NULL);
  loop.Settle();
  EXPECT_EQ(watched(pipe.read, LoopWatchFor::Reading), 0) << "no longer wanted";

  // Writable at once: served in the settle, and never watched.
  pa_io_event* writer = api->io_new(
      api, pipe.write, PA_IO_EVENT_OUTPUT,
      [](pa_mainloop_api* a, pa_io_event* e, int, pa_io_event_flags_t, void* s) {
        static_cast<State*>(s)->served.push_back(PA_IO_EVENT_OUTPUT);
        // An empty pipe stays writable, so without this the event would remain ready after every
        // call.
        a->io_enable(e, PA_IO_EVENT_NULL);
      },
      &state);
  loop.Settle();
  EXPECT_EQ(state.served.back(), PA_IO_EVENT_OUTPUT);
  EXPECT_EQ(watched(pipe.write, LoopWatchFor::Writing), 0);
  api->io_free(writer);
  api->io_free(io);
  // The pipe and state are destroyed before the loop, so the frees are settled while both still
  // exist.
  loop.Settle();
}

TEST(PulseLoop, AnEventFreedByAnotherIsNotCalledAndIsDestroyedOnce) {
  TestLoop lent;
  PulseLoop loop;
  pa_mainloop_api* api = loop.Api();
  struct State {
    pa_mainloop_api* api;
    pa_defer_event* second = nullptr;
    std::vector<int> ran;
    int destroyed = 0;
  } state{api, nullptr, {}, 0};
  pa_defer_event* first = api->defer_new(
      api,
      [](pa_mainloop_api* a, pa_defer_event* e, void* s) {
        auto* st = static_cast<State*>(s);
        st->ran.push_back(1);
        // Both events are enabled when the settle starts, and this one, made first, is expected to
        // run first. It then disables itself, or the next run would free the second event again.
        a->defer_free(st->second);
        a->defer_enable(e, 0);
      },
      &state);
  state.second = api->defer_new(
      api, [](pa_mainloop_api*, pa_defer_event*, void* s) { static_cast<State*>(s)->ran.push_back(2); }, &state);
  api->defer_set_destroy(state.second,
                         [](pa_mainloop_api*, pa_defer_event*, void* s) { ++static_cast<State*>(s)->destroyed; });
  loop.Settle();
  // A second settle shows that neither the callback nor the destroy callback comes late or twice.
  loop.Settle();
  EXPECT_EQ(state.ran, std::vector<int>{1});
  EXPECT_EQ(state.destroyed, 1);
  api->defer_free(first);
  loop.Settle();
}

TEST(PulseLoop, ATimerRunsOnceAtItsTimeAndNotOnceDisabled) {
  struct Case {
    const char* name;
    bool disable;
  };
  const Case cases[] = {{"set", false}, {"set, then disabled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLoop lent;
    PulseLoop loop;
    pa_mainloop_api* api = loop.Api();
    std::vector<Clock::time_point> rang;
    const auto start = Clock::now();
    const timeval when = WallClockIn(milliseconds(30));
    pa_time_event* timer = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* r) {
          static_cast<std::vector<Clock::time_point>*>(r)->push_back(Clock::now());
        },
        &rang);
    if (c.disable) api->time_restart(timer, nullptr);
    // The condition is never true, so this runs the full 300 ms, ten times the timer's delay,
    // leaving time for a wrong second ring to show.
    ServeWatchesUntil(start + milliseconds(300), [&] { return false; });
    if (c.disable) {
      EXPECT_TRUE(rang.empty());
    } else {
      ASSERT_EQ(rang.size(), 1U) << "once";
      // One millisecond of slack, because the timer is set by the wall clock, cut to whole
      // microseconds, and measured by the steady one.
      EXPECT_GE(rang[0], start + milliseconds(29));
    }
    api->time_free(timer);
    loop.Settle();
  }
}

}  // namespace
