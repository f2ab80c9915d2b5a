// The program's one connection to a PulseAudio server (PipeWire serves the
// same protocol through pipewire-pulse), run on the loop the framework lends
// the GUI thread (PulseLoop): no thread of the connection's own wakes for a
// play or a request for sound, and nothing needs a lock. Made at the first
// open of a sound on that thread, and kept for later opens.
//
// libpulse has no timeout of its own, and a stopped server accepts the socket
// and never finishes the handshake, so every wait here has a deadline.
#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>

#include "platform/media/pulse_loop.h"

class PulseConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // The connection, made at the first call; null on a thread with no loop
  // lent, and on any thread but the one it was made on. Never destroyed:
  // streams abandoned on a stuck server stay with its loop.
  static PulseConnection* ForThisThread();

  pa_mainloop_api* Api() { return loop_.Api(); }
  // The ready context, or null when no server answers by the deadline.
  // Never starts a server.
  pa_context* Connect(Clock::time_point deadline);

  // Sends what libpulse has been handed and runs what has come, without
  // waiting for anything.
  void Pump() { loop_.Settle(); }
  // Pumps, then holds the thread's loop serving its watches until done()
  // is true (true) or the deadline passes (false).
  bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done);

 private:
  PulseConnection() = default;

  PulseLoop loop_;
  pa_context* context_ = nullptr;
};
