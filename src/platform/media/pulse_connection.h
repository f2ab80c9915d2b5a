// The program's one connection to a PulseAudio server (PipeWire serves the
// same protocol through pipewire-pulse), run on the loop the framework lends
// the GUI thread: libpulse's own main loop is passed through whenever that
// loop finds one of its descriptors ready or its next timeout come, and
// whenever the program has handed libpulse something to send. No thread of
// the connection's own wakes for a play or a request for sound, and nothing
// needs a lock. Made at the first open of a sound on that thread, and kept
// for later opens.
//
// libpulse has no timeout of its own, and a stopped server accepts the socket
// and never finishes the handshake, so every wait here has a deadline.
#pragma once

#include <poll.h>
#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/lent_loop.h"

class PulseConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // The connection, made at the first call; null on a thread with no loop
  // lent, and on any thread but the one it was made on. Never destroyed:
  // streams abandoned on a stuck server stay with its loop.
  static PulseConnection* ForThisThread();
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_mainloop_api* Api() const { return pa_mainloop_get_api(loop_); }
  // The ready context, or null when no server answers by the deadline.
  // Never starts a server.
  pa_context* Connect(Clock::time_point deadline);

  // Sends what libpulse has been handed and runs what has come, without
  // waiting for anything.
  void Pump();
  // Pumps, then holds the thread's loop serving its watches until done()
  // is true (true) or the deadline passes (false).
  bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done);

 private:
  PulseConnection();
  static int Poll(pollfd* descriptors, unsigned long count, int timeout, void* connection);
  // Watches what libpulse polls, on the lent loop, and its next timeout.
  void Watch(std::span<const pollfd> polled, int timeout);
  void TimeoutCame();

  const int timer_;  // a timerfd, set for libpulse's next timeout
  LoopWatch timerWatch_;
  pa_mainloop* const loop_;
  std::optional<Clock::time_point> timerSet_;
  std::vector<std::unique_ptr<LoopWatch>> watches_;  // what libpulse last polled
  bool pumping_ = false;
  pa_context* context_ = nullptr;
};
