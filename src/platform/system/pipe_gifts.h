// Writing a long stream into a pipe by handing it whole pages (vmsplice,
// SPLICE_F_GIFT) instead of having write() copy them in. A write() fills
// pages the pipe allocates while it holds the pipe's lock, and the reader
// frees them under the same lock, so the two mostly wait for each other; a
// page handed over costs the pipe a reference. Each page handed over is
// fresh memory, filled once and never written again, so no reader, not even
// one that splices the pages on, can see it change.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

class PipeGifts {
 public:
  // fd stays the caller's; anything but a pipe is written with write().
  explicit PipeGifts(int fd);
  ~PipeGifts();
  PipeGifts(const PipeGifts&) = delete;
  PipeGifts& operator=(const PipeGifts&) = delete;

  // Writes bytes whole: their whole pages handed over, the rest written.
  // Once the pipe refuses a hand-over, everything from there on is written.
  // False, with errno set, when a write fails or writes nothing.
  bool Write(std::string_view bytes);

 private:
  struct Block {
    char* start;
    std::size_t bytes;
  };
  // Fresh page-aligned room for bytes; null when none can be mapped.
  char* Take(std::size_t bytes);
  // How many of bytes at the pipe took; fewer when it refused.
  std::size_t Hand(const char* at, std::size_t bytes);

  const int fd_;
  const std::size_t page_;
  bool handing_;
  // The blocks still mapped, oldest first; room is taken from the last.
  std::deque<Block> blocks_;
  std::size_t taken_ = 0;  // of the last block, never handed out again
};
