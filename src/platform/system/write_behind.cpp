/*
 * Sets the disk going behind a sequential writer. Wrote notes the file position once it has moved
 * 4 MiB or more and passes it to Run through written_, under mutex_; Run hands it to WriteUpTo.
 * Without a thread, Wrote calls WriteUpTo itself, so started_ and dropped_ have one user and need
 * no lock.
 */
#include "platform/system/write_behind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace {

int RegularFileOrNone(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fd : -1;
}

}  // namespace

WriteBehind::WriteBehind(int fd) : fd_(RegularFileOrNone(fd)) {}

WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WriteBehind::Wrote() {
  if (fd_ < 0) return;
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || static_cast<std::uint64_t>(at) < handed_ + kStartBytes) return;
  handed_ = static_cast<std::uint64_t>(at);
  if (!thread_.joinable() && !inCall_) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // Stays set, so a failed start is not tried again.
      inCall_ = true;
    }
  }
  if (inCall_) return WriteUpTo(handed_);
  {
    const std::lock_guard lock(mutex_);
    written_ = handed_;
  }
  changed_.notify_all();
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return ending_ || written_ > started_; });
    // Ending, what was handed over is still set going first.
    if (written_ == started_) return;
    const std::uint64_t end = written_;
    // Released during the disk work, so Wrote can hand over more meanwhile; the next round takes
    // only the newest position.
    lock.unlock();
    WriteUpTo(end);
    lock.lock();
  }
}

void WriteBehind::WriteUpTo(std::uint64_t end) {
  // Failures here are the final flush's to report.
  ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(end - started_), SYNC_FILE_RANGE_WRITE);
  started_ = end;
  // What was set going a step ago has had a step's time to reach the disk.
  if (started_ < dropped_ + 2 * kStepBytes) return;
  // With started_ at 64 MiB and dropped_ at 0, the first 32 MiB are waited for and dropped.
  const auto from = static_cast<off_t>(dropped_);
  const auto length = static_cast<off_t>(started_ - kStepBytes - dropped_);
  ::sync_file_range(fd_, from, length, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  ::posix_fadvise(fd_, from, length, POSIX_FADV_DONTNEED);
  dropped_ = started_ - kStepBytes;
}
