// The program's one connection to a PulseAudio server (PipeWire serves the
// same protocol through pipewire-pulse): made at the first open of a sound,
// on the threaded main loop's own thread, and kept for later opens.
//
// libpulse has no timeout of its own, and a stopped server accepts the socket
// and never finishes the handshake, so every wait here has a deadline and
// is made without the loop's lock.
#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class PulseConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // Never destroyed: streams abandoned on a stuck server stay with its loop.
  static PulseConnection& Instance();

  pa_threaded_mainloop* Loop() const { return loop_; }
  // The ready context, or null when no server answers by the deadline.
  // Never starts a server. Called without the loop's lock.
  pa_context* Connect(Clock::time_point deadline);

  // Waits without the loop's lock until done(), run under it, is true;
  // false if the deadline passes first.
  bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done);
  // From the loop's callbacks: something WaitUntil may be waiting for changed.
  void Wake();
  static void WakeCallback(void* connection) { static_cast<PulseConnection*>(connection)->Wake(); }

 private:
  PulseConnection();

  pa_threaded_mainloop* const loop_;
  pa_context* context_ = nullptr;  // under the loop's lock
  std::mutex wakeMutex_;
  std::condition_variable woken_;
  unsigned long wakes_ = 0;
};

// Runs under the loop's lock for as long as it lives.
class PulseLock {
 public:
  explicit PulseLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~PulseLock() { pa_threaded_mainloop_unlock(loop_); }
  PulseLock(const PulseLock&) = delete;
  PulseLock& operator=(const PulseLock&) = delete;

 private:
  pa_threaded_mainloop* const loop_;
};
