// The writer's thread writes what it is handed in order and whole, hands a
// failed allocation back to the caller, and leaves the process's signals to
// the caller's threads.
#include "platform/system/buffer_writer.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <new>
#include <vector>

namespace {

using Buffer = std::vector<std::uint8_t>;
using BytesWriter = BufferWriter<Buffer>;

TEST(BufferWriter, WritesEachBufferWholeInTheOrderHanded) {
  // More buffers handed than the writer holds, so that buffers come back
  // and are filled again.
  std::vector<Buffer> written;
  std::vector<Buffer> handed;
  {
    BytesWriter writer([&written](const Buffer& bytes) { written.push_back(bytes); }, 2);
    Buffer buffer;
    for (std::uint8_t i = 0; i < 20; ++i) {
      buffer.assign(static_cast<std::size_t>(1000 + i), i);
      handed.push_back(buffer);
      writer.Hand(buffer);
      EXPECT_TRUE(buffer.empty()) << "buffer " << int{i};
    }
    writer.Drain();
    EXPECT_EQ(written, handed);
  }
  EXPECT_EQ(written, handed);
}

TEST(BufferWriter, AFailedAllocationEndsTheWritingAndReachesTheCaller) {
  std::vector<std::uint8_t> written;  // the first byte of each buffer written
  BytesWriter writer(
      [&written](const Buffer& bytes) {
        if (bytes.front() == 3) throw std::bad_alloc();
        written.push_back(bytes.front());
      },
      3);
  Buffer buffer;
  bool thrown = false;
  // Hand goes on until the failure has come back to it.
  for (std::uint8_t i = 0; i < 50 && !thrown; ++i) {
    buffer.assign(10, i);
    try {
      writer.Hand(buffer);
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
  }
  EXPECT_THROW(writer.Drain(), std::bad_alloc);
  EXPECT_THROW(writer.Hand(buffer), std::bad_alloc);
  EXPECT_EQ(written, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST(BufferWriter, SignalsToTheProcessStayWithTheCallersThreads) {
  sigset_t writers{};
  BytesWriter writer([&writers](const Buffer&) { ::pthread_sigmask(SIG_BLOCK, nullptr, &writers); }, 2);
  Buffer buffer(1, 0);
  writer.Hand(buffer);
  writer.Drain();
  struct Case {
    int signal;
    bool blocked;
  };
  // A failed write's SIGPIPE must end the process as it would on one thread.
  for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, true}, Case{SIGHUP, true}, Case{SIGPIPE, false},
                       Case{SIGSEGV, false}}) {
    EXPECT_EQ(sigismember(&writers, c.signal) == 1, c.blocked) << "signal " << c.signal;
  }
  sigset_t callers{};
  ::pthread_sigmask(SIG_BLOCK, nullptr, &callers);
  EXPECT_EQ(sigismember(&callers, SIGINT), 0) << "the caller's own mask is as it was";
}

}  // namespace
