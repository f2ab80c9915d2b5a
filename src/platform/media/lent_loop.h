// The loop the framework lends the media layer on its own thread (the GUI
// thread): what a sound-server output waits on is watched there, so no
// thread of the layer's own wakes for it and nothing is handed from one
// thread to another. A wait of the layer's own that holds that loop serves
// the same watches itself meanwhile.
#pragma once

#include <chrono>
#include <functional>

enum class LoopWatchFor { Reading, Writing };

// Watches a descriptor on the calling thread's loop, calling ready when it
// can be read or written; returns what ends the watch, or nothing when this
// thread has no loop to lend.
using LoopWatcher =
    std::function<std::function<void()>(int descriptor, LoopWatchFor what, std::function<void()> ready)>;

// Replaces the watcher later watches ask; an empty one lends no loop.
void SetLoopWatcher(LoopWatcher watcher);

// A descriptor watched on the lent loop of the thread that made it, and
// destroyed on that thread.
class LoopWatch {
 public:
  LoopWatch(int descriptor, LoopWatchFor what, std::function<void()> ready);
  ~LoopWatch();
  LoopWatch(const LoopWatch&) = delete;
  LoopWatch& operator=(const LoopWatch&) = delete;

  // False when the thread had no loop to lend: nothing watches it.
  bool Watching() const { return static_cast<bool>(unwatch_); }
  int Descriptor() const { return descriptor_; }
  LoopWatchFor What() const { return what_; }

 private:
  friend bool ServeWatchesUntil(std::chrono::steady_clock::time_point, const std::function<bool()>&);

  const int descriptor_;
  const LoopWatchFor what_;
  const std::function<void()> ready_;
  std::function<void()> unwatch_;
};

// For a wait that holds this thread's lent loop: serves the thread's
// watches itself until done(), asked first and after each one served, is
// true (true) or until passes (false).
bool ServeWatchesUntil(std::chrono::steady_clock::time_point until, const std::function<bool()>& done);
