// Writes buffers on a thread of its own, in the order they are handed over,
// so that the kernel's copying of a long recording into the page cache (and
// its write-back) goes on while the caller makes the next buffer. Buffers
// are recycled: the caller always holds one to fill, and waits only while
// every other one is still being written. A Buffer is default-constructible
// and movable, and clear() empties it, keeping its room.
#pragma once

#include <signal.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/signals_blocked.h"
#include "platform/system/start_thread.h"

template <typename Buffer>
class BufferWriter {
 public:
  // write is called on the writer's thread with each buffer in turn. What it
  // throws (a failed allocation) ends the writing: nothing more is written,
  // and every later Hand or Drain of the caller throws it instead. Signals sent to
  // the process are left to the caller's threads; a failed write's own
  // signal (SIGPIPE) is the writer's. Starting a thread the system has no
  // room for throws std::bad_alloc.
  BufferWriter(std::function<void(const Buffer&)> write, std::size_t buffers) : write_(std::move(write)) {
    // Reserved here, so that the writer's thread never allocates to queue or
    // give back.
    queued_.reserve(buffers);
    free_.reserve(buffers);
    free_.resize(buffers - 1);
    // The signals a thread raises by what it does itself, which must stay its
    // own; the writer blocks every other, so they reach the caller's threads.
    // A thread inherits the mask of the one that starts it.
    static constexpr int kOwnSignals[] = {SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXFSZ};
    const SignalsBlocked blocked(kOwnSignals, /*allBut=*/true);
    thread_ = StartThread([this] { Run(); });
  }

  // Ends the thread once the buffer being written is done; what is still
  // queued is dropped (the writing was given up).
  ~BufferWriter() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
      queued_.clear();
    }
    changed_.notify_all();
    thread_.join();
  }
  BufferWriter(const BufferWriter&) = delete;
  BufferWriter& operator=(const BufferWriter&) = delete;

  // Hands buffer over to be written and leaves an empty one (with the room
  // a written one had) in its place.
  void Hand(Buffer& buffer) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    queued_.push_back(std::move(buffer));
    buffer = std::move(free_.back());
    free_.pop_back();
    lock.unlock();
    changed_.notify_all();
  }

  // Returns once every buffer handed over has been written; until the next
  // Hand, what write touches is the caller's again.
  void Drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queued_.empty() && writing_ == 0) || failure_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return ending_ || !queued_.empty(); });
      if (ending_) return;
      Buffer buffer = std::move(queued_.front());
      queued_.erase(queued_.begin());
      ++writing_;
      lock.unlock();
      std::exception_ptr failure;
      try {
        write_(buffer);
      } catch (...) {
        failure = std::current_exception();
      }
      buffer.clear();
      lock.lock();
      --writing_;
      free_.push_back(std::move(buffer));
      if (failure && !failure_) failure_ = failure;
      if (failure_) queued_.clear();
      changed_.notify_all();
    }
  }

  const std::function<void(const Buffer&)> write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Buffer> queued_;  // oldest first
  std::vector<Buffer> free_;
  std::size_t writing_ = 0;  // taken off the queue, not yet back
  bool ending_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};
