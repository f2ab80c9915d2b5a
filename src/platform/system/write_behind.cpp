#include "platform/system/write_behind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WriteBehind::WriteBehind(int fd) : fd_(-1) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) fd_ = fd;
}

void WriteBehind::Wrote() {
  if (fd_ < 0) return;
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || static_cast<std::uint64_t>(at) < started_ + kStartBytes) return;
  const auto end = static_cast<std::uint64_t>(at);
  // Failures here are the final flush's to report.
  ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(end - started_), SYNC_FILE_RANGE_WRITE);
  started_ = end;
  // What was set going a step ago has had a step's time to reach the disk.
  if (started_ < dropped_ + 2 * kStepBytes) return;
  const auto from = static_cast<off_t>(dropped_);
  const auto length = static_cast<off_t>(started_ - kStepBytes - dropped_);
  ::sync_file_range(fd_, from, length, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  ::posix_fadvise(fd_, from, length, POSIX_FADV_DONTNEED);
  dropped_ = started_ - kStepBytes;
}
