// Write-behind for a long sequential write to a regular file: every few
// megabytes the disk is set to write what came since, and every few tens of
// megabytes what it was set to write a step before is waited for and
// dropped from the page cache. So a file of many gigabytes neither fills the
// cache nor leaves more than its last few megabytes to the final flush. The
// kernel's work of setting the disk going is done on a thread of its own,
// beside the writes that fill the cache.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class WriteBehind {
 public:
  // Does nothing unless fd is a regular file; fd must stay open until this
  // is gone.
  explicit WriteBehind(int fd);
  // Returns once what Wrote handed over has been set going, and dropped
  // where a step is due.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // The file has been written up to its current position. The thread is
  // started at the first call, with the caller's signal mask; where the
  // system has no room for it, the work is done in the call instead.
  void Wrote();

  static constexpr std::uint64_t kStartBytes = 4 << 20;
  static constexpr std::uint64_t kStepBytes = 32 << 20;

 private:
  void Run();
  // Sets the disk going up to end and drops what is due; on one thread at a time.
  void WriteUpTo(std::uint64_t end);

  const int fd_;
  std::uint64_t handed_ = 0;  // the caller's: handed over up to here
  bool inCall_ = false;       // no thread could be started
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t written_ = 0;  // handed over, for the thread
  bool ending_ = false;
  std::uint64_t started_ = 0;  // the disk has been set to write up to here
  std::uint64_t dropped_ = 0;  // written and out of the cache up to here
  std::thread thread_;
};
