// Write-behind for a long sequential write to a regular file: every few
// megabytes the disk is set to write what came since, and every few tens of
// megabytes what it was set to write a step before is waited for and
// dropped from the page cache. So a file of many gigabytes neither fills the
// cache nor leaves more than its last few megabytes to the final flush.
#pragma once

#include <cstdint>

class WriteBehind {
 public:
  // Does nothing unless fd is a regular file.
  explicit WriteBehind(int fd);

  // The file has been written up to its current position.
  void Wrote();

  static constexpr std::uint64_t kStartBytes = 4 << 20;
  static constexpr std::uint64_t kStepBytes = 32 << 20;

 private:
  int fd_;
  std::uint64_t started_ = 0;  // the disk has been set to write up to here
  std::uint64_t dropped_ = 0;  // written and out of the cache up to here
};
