/*
 * Keeps, for each thread, a list of the descriptors its lent loop watches, so that a wait blocking
 * that loop can poll them itself. A watch enters the list when made and leaves it when destroyed,
 * both on the same thread, so the list needs no lock; the watcher all threads share has one.
 */
#include "platform/media/lent_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::mutex watcherMutex;
LoopWatcher watcher;

LoopWatcher CurrentWatcher() {
  std::scoped_lock lock(watcherMutex);
  return watcher;
}

// The watches made on this thread and not yet gone, for a wait that holds its loop.
thread_local std::vector<LoopWatch*> watches;

short PollEvents(LoopWatchFor what) { return what == LoopWatchFor::Reading ? POLLIN : POLLOUT; }

}  // namespace

void SetLoopWatcher(LoopWatcher replacement) {
  std::scoped_lock lock(watcherMutex);
  watcher = std::move(replacement);
}

LoopWatch::LoopWatch(int descriptor, LoopWatchFor what, std::function<void()> ready)
    : descriptor_(descriptor), what_(what), ready_(std::move(ready)) {
  const LoopWatcher watch = CurrentWatcher();
  if (!watch) return;
  // Listed before the loop is asked, so that running out of memory here leaves no descriptor
  // watched.
  watches.push_back(this);
  try {
    // A copy: what it runs may end this watch.
    unwatch_ = watch(descriptor_, what_, ready_);
  } catch (...) {
    watches.pop_back();
    throw;
  }
  if (!unwatch_) watches.pop_back();
}

LoopWatch::~LoopWatch() {
  if (!unwatch_) return;
  unwatch_();
  watches.erase(std::find(watches.begin(), watches.end(), this));
}

bool ServeWatchesUntil(Clock::time_point until, const std::function<bool()>& done) {
  std::vector<pollfd> polled;
  std::vector<LoopWatch*> whose;
  for (;;) {
    if (done()) return true;
    // Rounded up: 0.4 ms left polls for 1 ms, where rounding down would give up early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    polled.clear();
    // A copy, since what is served below may make or end watches and so change the list.
    whose = watches;
    for (const LoopWatch* watch : whose) polled.push_back({watch->Descriptor(), PollEvents(watch->What()), 0});
    const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(left));
    if (ready < 0) {
      // A signal cut the poll short; done and the time left are asked afresh.
      if (errno == EINTR) continue;
      if (errno == ENOMEM) throw std::bad_alloc();
      throw std::system_error(errno, std::system_category(), "poll");
    }
    for (std::size_t i = 0; i < polled.size(); ++i) {
      if (polled[i].revents == 0) continue;
      // One served before it may have ended it.
      if (std::find(watches.begin(), watches.end(), whose[i]) == watches.end() ||
          whose[i]->Descriptor() != polled[i].fd) {
        continue;
      }
      // A copy: what it runs may end the watch.
      const std::function<void()> ready = whose[i]->ready_;
      ready();
      if (done()) return true;
    }
  }
}
