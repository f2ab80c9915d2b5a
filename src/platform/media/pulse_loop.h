// libpulse's main-loop interface on the loop the framework lends the GUI
// thread. A descriptor libpulse polls is a watch on that loop, its timers
// one kernel timer set for the soonest, and what it defers runs when the
// program settles the loop after handing libpulse something to send, and
// after each event. Between events nothing of it runs and nothing wakes:
// libpulse's own loop would wake itself through a pipe each time the
// program hands it something, and poll once more for each socket write
// to learn that the socket can be written again; here that is one poll
// of the descriptors, without waiting, as each settle ends.
#pragma once

#include <poll.h>
#include <pulse/mainloop-api.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/media/lent_loop.h"

class PulseLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // Made on the thread whose lent loop it runs on.
  PulseLoop();
  ~PulseLoop();
  PulseLoop(const PulseLoop&) = delete;
  PulseLoop& operator=(const PulseLoop&) = delete;

  // False on a thread with no loop lent: nothing would ever run.
  bool Lent() const { return timerWatch_.Watching(); }
  pa_mainloop_api* Api() { return &api_; }

  // Runs what libpulse deferred and serves its descriptors that are ready
  // now, until nothing is left to do; then watches the rest on the lent
  // loop. Within libpulse's own callbacks it does nothing: the settle they
  // run in goes on.
  void Settle();

 private:
  static pa_io_event* IoNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                            void* userdata);
  static void IoEnable(pa_io_event* event, pa_io_event_flags_t events);
  static void IoFree(pa_io_event* event);
  static void IoSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t callback);
  static pa_time_event* TimeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback,
                                void* userdata);
  static void TimeRestart(pa_time_event* event, const timeval* when);
  static void TimeFree(pa_time_event* event);
  static void TimeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t callback);
  static pa_defer_event* DeferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata);
  static void DeferEnable(pa_defer_event* event, int enabled);
  static void DeferFree(pa_defer_event* event);
  static void DeferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t callback);
  static void Quit(pa_mainloop_api* api, int retval);

  bool RunDeferred();
  bool ServeReadyNow();
  void TimeCame();
  void SweepFreed();
  void WatchWhatIsWanted();
  void SetTimer();

  pa_mainloop_api api_;
  const int timer_;  // a timerfd, set for the soonest timer
  LoopWatch timerWatch_;
  std::optional<Clock::time_point> timerSet_;
  std::vector<std::unique_ptr<pa_io_event>> io_;
  std::vector<std::unique_ptr<pa_time_event>> times_;
  std::vector<std::unique_ptr<pa_defer_event>> deferred_;
  std::map<std::pair<int, LoopWatchFor>, std::unique_ptr<LoopWatch>> watches_;
  std::vector<pollfd> polled_;
  std::vector<pa_io_event*> polledFor_;
  int running_ = 0;  // libpulse's callbacks running: freed events stay until none is
};
