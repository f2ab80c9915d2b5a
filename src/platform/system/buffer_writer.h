// Writes buffers on a thread of its own, in the order they are handed over,
// so that the kernel's copying of a long recording into the page cache (and
// its write-back) goes on while the caller makes the next buffer. Buffers
// are recycled: the caller always holds one to fill, and waits only while
// every other one is still being written.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BufferWriter {
 public:
  using Buffer = std::vector<std::uint8_t>;

  // write is called on the writer's thread with each buffer in turn. What it
  // throws (a failed allocation) ends the writing: nothing more is written,
  // and every later Hand or Drain of the caller throws it instead. Signals sent to
  // the process are left to the caller's threads; a failed write's own
  // signal (SIGPIPE) is the writer's. Starting a thread the system has no
  // room for throws std::bad_alloc.
  BufferWriter(std::function<void(const Buffer&)> write, std::size_t buffers);
  // Ends the thread once the buffer being written is done; what is still
  // queued is dropped (the writing was given up).
  ~BufferWriter();
  BufferWriter(const BufferWriter&) = delete;
  BufferWriter& operator=(const BufferWriter&) = delete;

  // Hands buffer over to be written and leaves an empty one (with the room
  // a written one had) in its place.
  void Hand(Buffer& buffer);
  // Returns once every buffer handed over has been written; until the next
  // Hand, what write touches is the caller's again.
  void Drain();

 private:
  void Run();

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
