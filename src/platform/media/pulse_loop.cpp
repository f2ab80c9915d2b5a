/*
 * Implements libpulse's main loop interface on top of a loop lent by the framework. libpulse
 * creates io, time and defer events through the static functions at the end, which mostly just
 * record what it wants. The lent loop wakes this code through descriptor watches and one timerfd;
 * Settle then runs the callbacks that are ready, destroys freed events, and brings watches and
 * timer into line with the lists. Freeing only marks an event, because a callback may free itself
 * or a neighbour while a list is being walked.
 */
#include "platform/media/pulse_loop.h"

#include <sys/time.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>

// libpulse only names the three event types and leaves their contents to the loop. The lists hold
// them by unique_ptr, so the pointers libpulse keeps stay good when a list grows.
struct pa_io_event {
  int fd;
  pa_io_event_flags_t wanted;
  pa_io_event_cb_t callback;
  void* userdata;
  pa_io_event_destroy_cb_t destroy = nullptr;
  bool freed = false;
};

struct pa_time_event {
  // TimeRestart is given only the event, and needs the loop to set the timer.
  PulseLoop* loop;
  std::optional<PulseLoop::Clock::time_point> due;  // none while disabled
  timeval when;  // as libpulse gave it, and is given back
  pa_time_event_cb_t callback;
  void* userdata;
  pa_time_event_destroy_cb_t destroy = nullptr;
  bool freed = false;
};

struct pa_defer_event {
  // While this is set, the callback runs on every pass of a settle, until it is disabled or freed.
  bool enabled;
  pa_defer_event_cb_t callback;
  void* userdata;
  pa_defer_event_destroy_cb_t destroy = nullptr;
  bool freed = false;
};

namespace {

using Clock = PulseLoop::Clock;
using std::chrono::microseconds;

// Passes of a settle, each running what is deferred and serving what is
// ready; libpulse leaves nothing enabled for long, so this is never reached
// but by a fault, which the lent loop then takes up again.
constexpr int kMostPassesASettle = 64;

int NewTimer() {
  // SetTimer passes steady_clock times as absolute ones, so the timer must run on the monotonic
  // clock. Non-blocking, so that a read in TimeCame with nothing expired returns instead of
  // holding the thread.
  const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timer < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw std::system_error(errno, std::system_category(), "timerfd_create");
  }
  return timer;
}

// libpulse gives a loop of another's making its times by the wall clock.
Clock::time_point Due(const timeval& when) {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  // Signed, so a time already past gives a negative distance and is due at once. For 10 s 200,000
  // us asked at 9 s 900,000 us: 1,000,000 - 700,000 = 300,000 us ahead.
  const auto ahead = microseconds((static_cast<std::int64_t>(when.tv_sec) - now.tv_sec) * 1'000'000 +
                                  (static_cast<std::int64_t>(when.tv_usec) - now.tv_usec));
  return Clock::now() + ahead;
}

short PollEvents(pa_io_event_flags_t wanted) {
  return static_cast<short>(((wanted & PA_IO_EVENT_INPUT) != 0 ? POLLIN : 0) |
                            ((wanted & PA_IO_EVENT_OUTPUT) != 0 ? POLLOUT : 0));
}

pa_io_event_flags_t IoFlags(short revents) {
  // poll reports hang-ups and errors without being asked, so these can reach a callback that
  // wanted only input or output.
  return static_cast<pa_io_event_flags_t>(((revents & POLLIN) != 0 ? PA_IO_EVENT_INPUT : 0) |
                                          ((revents & POLLOUT) != 0 ? PA_IO_EVENT_OUTPUT : 0) |
                                          ((revents & POLLHUP) != 0 ? PA_IO_EVENT_HANGUP : 0) |
                                          ((revents & (POLLERR | POLLNVAL)) != 0 ? PA_IO_EVENT_ERROR : 0));
}

// Counts a callback of libpulse's as running while it lives.
class Running {
 public:
  explicit Running(int& count) : count_(count) { ++count_; }
  ~Running() { --count_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  // While this is above zero, Settle returns at once and TimeRestart leaves the timer alone; both
  // are made up for when the outermost callback round ends.
  int& count_;
};

// Takes the freed events out of events, to be destroyed.
template <typename Event>
std::vector<std::unique_ptr<Event>> TakeFreed(std::vector<std::unique_ptr<Event>>& events) {
  std::vector<std::unique_ptr<Event>> freed;
  for (auto& event : events) {
    if (event->freed) freed.push_back(std::move(event));
  }
  // Moving an event out left a null in its place; the live ones keep their order.
  std::erase(events, nullptr);
  return freed;
}

template <typename Event>
void Destroy(pa_mainloop_api* api, std::vector<std::unique_ptr<Event>>& freed) {
  for (const auto& event : freed) {
    // The event has left its list but is still allocated here, as the callback is handed a pointer
    // to it.
    if (event->destroy != nullptr) event->destroy(api, event.get(), event->userdata);
  }
}

}  // namespace

// The initialisers follow the field order of pa_mainloop_api. Its first field, userdata, is how
// IoNew, TimeNew and DeferNew find this loop again.
PulseLoop::PulseLoop()
    : api_{this,     &IoNew,     &IoEnable,   &IoFree,     &IoSetDestroy,    &TimeNew, &TimeRestart, &TimeFree,
           &TimeSetDestroy, &DeferNew, &DeferEnable, &DeferFree, &DeferSetDestroy, &Quit},
      timer_(NewTimer()),
      timerWatch_(timer_, LoopWatchFor::Reading, [this] { TimeCame(); }) {}

PulseLoop::~PulseLoop() {
  watches_.clear();
  ::close(timer_);
}

void PulseLoop::Settle() {
  // A callback may come back here, for instance by queueing a play that pumps the connection. The
  // round already running settles afterwards.
  if (running_ > 0) return;
  {
    const Running running(running_);
    for (int pass = 0; pass < kMostPassesASettle; ++pass) {
      const bool ranDeferred = RunDeferred();
      const bool served = ServeReadyNow();
      // One kind of work can bring on the other, so it ends only after a pass that found neither.
      if (!ranDeferred && !served) break;
    }
  }
  // Destroyed here, where no callback of this round is still using an event. It comes before the
  // watches and the timer because a destroy callback may still change what is wanted.
  SweepFreed();
  WatchWhatIsWanted();
  SetTimer();
}

bool PulseLoop::RunDeferred() {
  bool ran = false;
  // By index: a callback may defer more.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    // The raw pointer outlives a growing deferred_, since only the unique_ptr moves. Events added
    // by a callback are reached in this same pass.
    pa_defer_event* event = deferred_[i].get();
    if (event->freed || !event->enabled) continue;
    event->callback(&api_, event, event->userdata);
    ran = true;
  }
  return ran;
}

bool PulseLoop::ServeReadyNow() {
  polled_.clear();
  polledFor_.clear();
  for (const auto& event : io_) {
    if (event->freed || PollEvents(event->wanted) == 0) continue;
    polled_.push_back({event->fd, PollEvents(event->wanted), 0});
    // Kept in step with polled_, so that index i in both means the same event.
    polledFor_.push_back(event.get());
  }
  // The zero timeout keeps this from waiting; a failed poll counts as nothing ready.
  if (polled_.empty() || ::poll(polled_.data(), polled_.size(), 0) <= 0) return false;
  for (std::size_t i = 0; i < polled_.size(); ++i) {
    pa_io_event* event = polledFor_[i];
    // One served before it may have freed it.
    if (polled_[i].revents == 0 || event->freed) continue;
    event->callback(&api_, event, event->fd, IoFlags(polled_[i].revents), event->userdata);
  }
  return true;
}

void PulseLoop::TimeCame() {
  std::uint64_t expirations = 0;
  // The timer may have been set anew since the wake, which clears its expirations; the read then
  // fails and there is nothing to do.
  if (::read(timer_, &expirations, sizeof expirations) != sizeof expirations) return;
  // The timer rings once and is now spent. Forgetting its time makes SetTimer arm it again even if
  // the next due time is the same.
  timerSet_.reset();
  {
    const Running running(running_);
    const auto now = Clock::now();
    for (std::size_t i = 0; i < times_.size(); ++i) {
      pa_time_event* event = times_[i].get();
      if (event->freed || !event->due || *event->due > now) continue;
      // Cleared before the call, not after: the callback may restart its own event, and that new
      // time must survive.
      event->due.reset();
      event->callback(&api_, event, &event->when, event->userdata);
    }
  }
  Settle();
}

void PulseLoop::SweepFreed() {
  // A destroy callback may free more.
  for (;;) {
    // All three lists are emptied of freed events before any destroy callback runs, so a callback
    // may add to them or mark more as freed for the next round.
    auto io = TakeFreed(io_);
    auto times = TakeFreed(times_);
    auto deferred = TakeFreed(deferred_);
    if (io.empty() && times.empty() && deferred.empty()) return;
    Destroy(&api_, io);
    Destroy(&api_, times);
    Destroy(&api_, deferred);
  }
}

void PulseLoop::WatchWhatIsWanted() {
  // Watches are kept per descriptor and direction, not per event. If one event wants input on
  // descriptor 7 and another wants input and output, two watches serve both.
  const auto wanted = [&](const std::pair<int, LoopWatchFor>& key) {
    const auto flag = key.second == LoopWatchFor::Reading ? PA_IO_EVENT_INPUT : PA_IO_EVENT_OUTPUT;
    return std::any_of(io_.begin(), io_.end(), [&](const std::unique_ptr<pa_io_event>& event) {
      return event->fd == key.first && (event->wanted & flag) != 0;
    });
  };
  std::erase_if(watches_, [&](const auto& watch) { return !wanted(watch.first); });
  for (const auto& event : io_) {
    for (const LoopWatchFor what : {LoopWatchFor::Reading, LoopWatchFor::Writing}) {
      const std::pair key{event->fd, what};
      if (!wanted(key) || watches_.contains(key)) continue;
      // The watch needs no event: Settle polls for itself to find which ones are ready.
      watches_.emplace(key, std::make_unique<LoopWatch>(event->fd, what, [this] { Settle(); }));
    }
  }
}

void PulseLoop::SetTimer() {
  std::optional<Clock::time_point> soonest;
  for (const auto& event : times_) {
    if (!event->freed && event->due && (!soonest || *event->due < *soonest)) soonest = event->due;
  }
  // Spares a system call when the soonest time has not changed.
  if (soonest == timerSet_) return;
  // Left all zero when nothing is due, which disarms the timer. The interval stays zero in either
  // case, so it rings once.
  itimerspec spec{};
  if (soonest) {
    const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(soonest->time_since_epoch()).count();
    // Zero would disarm it; a time at the clock's epoch has passed anyway.
    spec.it_value.tv_sec = static_cast<time_t>(std::max<std::int64_t>(at, 1) / 1'000'000'000);
    // A time 2,500,000,000 ns after the epoch becomes 2 s and 500,000,000 ns.
    spec.it_value.tv_nsec = static_cast<long>(std::max<std::int64_t>(at, 1) % 1'000'000'000);
  }
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &spec, nullptr);
  timerSet_ = soonest;
}

pa_io_event* PulseLoop::IoNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                              void* userdata) {
  auto* loop = static_cast<PulseLoop*>(api->userdata);
  loop->io_.push_back(std::make_unique<pa_io_event>(pa_io_event{fd, events, callback, userdata}));
  return loop->io_.back().get();
}

// Takes effect at the next Settle. Outside a callback, the caller has to pump for the watches to
// follow.
void PulseLoop::IoEnable(pa_io_event* event, pa_io_event_flags_t events) { event->wanted = events; }

void PulseLoop::IoFree(pa_io_event* event) {
  // The memory stays until SweepFreed, so ServeReadyNow can still test this flag on an event freed
  // by an earlier callback.
  event->freed = true;
  event->wanted = PA_IO_EVENT_NULL;
}

void PulseLoop::IoSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t callback) { event->destroy = callback; }

pa_time_event* PulseLoop::TimeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback,
                                  void* userdata) {
  auto* loop = static_cast<PulseLoop*>(api->userdata);
  loop->times_.push_back(std::make_unique<pa_time_event>(pa_time_event{loop, std::nullopt, {}, callback, userdata}));
  pa_time_event* event = loop->times_.back().get();
  // Shares the conversion and the arming with a restart; a null time leaves the event disabled.
  TimeRestart(event, when);
  return event;
}

void PulseLoop::TimeRestart(pa_time_event* event, const timeval* when) {
  event->due = when != nullptr ? std::optional(Due(*when)) : std::nullopt;
  // Copied, as the callback is later given a pointer to it.
  if (when != nullptr) event->when = *when;
  // Set at once where no settle is to come.
  if (event->loop->running_ == 0) event->loop->SetTimer();
}

void PulseLoop::TimeFree(pa_time_event* event) {
  // The timer is left as it is. If it still rings for this event, TimeCame passes over it and the
  // settle sets the next time.
  event->freed = true;
  event->due.reset();
}

void PulseLoop::TimeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t callback) {
  event->destroy = callback;
}

pa_defer_event* PulseLoop::DeferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata) {
  auto* loop = static_cast<PulseLoop*>(api->userdata);
  // Starts enabled, so it runs at the next pass without a call to DeferEnable.
  loop->deferred_.push_back(std::make_unique<pa_defer_event>(pa_defer_event{true, callback, userdata}));
  return loop->deferred_.back().get();
}

void PulseLoop::DeferEnable(pa_defer_event* event, int enabled) { event->enabled = enabled != 0; }

void PulseLoop::DeferFree(pa_defer_event* event) {
  event->freed = true;
  event->enabled = false;
}

void PulseLoop::DeferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t callback) {
  event->destroy = callback;
}

// Nothing here runs the loop to an end: it is the lent loop's.
void PulseLoop::Quit(pa_mainloop_api*, int) {}
