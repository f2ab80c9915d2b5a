// Blocks signals on the calling thread for as long as it lives, and then
// puts the thread's mask back as it was.
#pragma once

#include <signal.h>

#include <span>

class SignalsBlocked {
 public:
  // Blocks the signals listed, or with allBut, every signal but those.
  explicit SignalsBlocked(std::span<const int> signals, bool allBut = false) {
    sigset_t set;
    allBut ? sigfillset(&set) : sigemptyset(&set);
    for (const int signal : signals) allBut ? sigdelset(&set, signal) : sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};
