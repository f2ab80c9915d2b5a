#include "platform/system/buffer_writer.h"

#include <signal.h>

#include <utility>

#include "platform/system/signals_blocked.h"
#include "platform/system/start_thread.h"

namespace {

// The signals a thread raises by what it does itself, which must stay its
// own; the writer blocks every other, so they reach the caller's threads.
constexpr int kOwnSignals[] = {SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXFSZ};

}  // namespace

BufferWriter::BufferWriter(std::function<void(const Buffer&)> write, std::size_t buffers)
    : write_(std::move(write)) {
  // Reserved here, so that the writer's thread never allocates to queue or
  // give back.
  queued_.reserve(buffers);
  free_.reserve(buffers);
  free_.resize(buffers - 1);
  // A thread inherits the mask of the one that starts it.
  const SignalsBlocked blocked(kOwnSignals, /*allBut=*/true);
  thread_ = StartThread([this] { Run(); });
}

BufferWriter::~BufferWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    queued_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void BufferWriter::Hand(Buffer& buffer) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !free_.empty() || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  queued_.push_back(std::move(buffer));
  buffer = std::move(free_.back());
  free_.pop_back();
  lock.unlock();
  changed_.notify_all();
}

void BufferWriter::Drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return (queued_.empty() && writing_ == 0) || failure_; });
  if (failure_) std::rethrow_exception(failure_);
}

void BufferWriter::Run() {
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
