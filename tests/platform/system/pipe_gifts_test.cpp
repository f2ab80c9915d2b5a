// A stream handed to a pipe in pages arrives whole, to a reader that reads
// and to one that splices on, and what was handed over never changes after.
#include "platform/system/pipe_gifts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/pipe_capacity.h"

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (const int end : ends)
      if (end >= 0) ::close(end);
  }
  void CloseEnd(int which) {
    ::close(ends[which]);
    ends[which] = -1;
  }
  int ends[2] = {-1, -1};
};

// Bytes that tell each piece and each place in it from any other.
std::string Piece(std::size_t bytes, int seed) {
  std::string piece(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) piece[i] = static_cast<char>((i * 131 + static_cast<std::size_t>(seed) * 7) >> 3);
  return piece;
}

std::string ReadExactly(int fd, std::size_t bytes) {
  std::string got(bytes, '\0');
  std::size_t at = 0;
  while (at < bytes) {
    const ssize_t n = ::read(fd, got.data() + at, bytes - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  got.resize(at);
  return got;
}

std::string ReadToEnd(int fd) {
  std::string got;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// Moves the pipe's pages into a file, as a reader that splices on does.
std::string SpliceToEnd(int fd) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "no file";
  while (::splice(fd, nullptr, ::fileno(file), nullptr, 1 << 20, SPLICE_F_MOVE) > 0) {
  }
  ::lseek(::fileno(file), 0, SEEK_SET);
  std::string got = ReadToEnd(::fileno(file));
  std::fclose(file);
  return got;
}

TEST(PipeGifts, AStreamArrivesWholeHoweverItIsCut) {
  struct Cut {
    const char* name;
    std::vector<std::size_t> pieces;
  };
  const Cut cuts[] = {
      {"less than a page", {1, 44, kPage - 1}},
      {"pages and parts of pages", {kPage, kPage + 1, 3 * kPage - 5, 2 * kPage, 17}},
      {"quarters of a grown pipe", {44, 256 << 10, 256 << 10, 256 << 10, 100}},
      {"more than a huge page at once", {5, (3 << 20) + 17, kPage}},
      {"many blocks' worth", std::vector<std::size_t>(40, (256 << 10) + 3)},
  };
  for (const Cut& cut : cuts) {
    for (const bool splicing : {false, true}) {
      SCOPED_TRACE(std::string(cut.name) + (splicing ? ", spliced on" : ", read"));
      Pipe pipe;
      GrowPipe(pipe.ends[1]);
      std::string got;
      std::thread reader([&] { got = splicing ? SpliceToEnd(pipe.ends[0]) : ReadToEnd(pipe.ends[0]); });
      std::string sent;
      {
        PipeGifts gifts(pipe.ends[1]);
        int seed = 0;
        for (const std::size_t bytes : cut.pieces) {
          const std::string piece = Piece(bytes, ++seed);
          EXPECT_TRUE(gifts.Write(piece));
          sent += piece;
        }
      }
      pipe.CloseEnd(1);
      reader.join();
      EXPECT_EQ(got.size(), sent.size());
      EXPECT_TRUE(got == sent);
    }
  }
}

// The caller fills one buffer over and over, as the recorder does; pages a
// second pipe still holds (tee) keep the first piece after the first pipe
// has been read and many blocks have been handed over since.
TEST(PipeGifts, WhatWasHandedOverNeverChanges) {
  Pipe first, second;
  const std::size_t bytes = 16 * kPage;
  // Room to spare, so that a piece that takes more of the pipe than its
  // pages fails the comparison instead of waiting for a reader.
  ASSERT_GE(::fcntl(first.ends[1], F_SETPIPE_SZ, static_cast<int>(2 * bytes)), 0);
  ASSERT_GE(PipeCapacity(second.ends[1]), bytes);
  PipeGifts gifts(first.ends[1]);
  std::string buffer = Piece(bytes, 1);
  const std::string kept = buffer;
  ASSERT_TRUE(gifts.Write(buffer));
  ASSERT_EQ(::tee(first.ends[0], second.ends[1], bytes, 0), static_cast<ssize_t>(bytes));
  for (int seed = 2; seed < 200; ++seed) {
    ASSERT_EQ(ReadExactly(first.ends[0], bytes), buffer);
    buffer = Piece(bytes, seed);
    ASSERT_TRUE(gifts.Write(buffer));
  }
  EXPECT_TRUE(ReadExactly(second.ends[0], bytes) == kept);
}

TEST(PipeGifts, AFileIsWrittenAndAPipeNobodyReadsFailsAsWriteDoes) {
  for (const std::size_t bytes : {std::size_t{1}, 8 * kPage + 3}) {
    SCOPED_TRACE(bytes);
    const std::string piece = Piece(bytes, 3);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
      PipeGifts gifts(::fileno(file));
      EXPECT_TRUE(gifts.Write(piece));
      EXPECT_TRUE(gifts.Write(piece));
    }
    ::lseek(::fileno(file), 0, SEEK_SET);
    EXPECT_TRUE(ReadToEnd(::fileno(file)) == piece + piece);
    std::fclose(file);

    const auto before = std::signal(SIGPIPE, SIG_IGN);
    Pipe pipe;
    pipe.CloseEnd(0);
    PipeGifts gifts(pipe.ends[1]);
    errno = 0;
    EXPECT_FALSE(gifts.Write(piece));
    EXPECT_EQ(errno, EPIPE);
    std::signal(SIGPIPE, before);
  }
}

}  // namespace
