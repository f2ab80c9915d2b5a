// A pipe grows to the most one pipe may hold; anything else is no pipe.
#include "platform/system/pipe_capacity.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

std::size_t PipeMaxSize() {
  std::size_t bytes = 0;
  std::ifstream("/proc/sys/fs/pipe-max-size") >> bytes;
  return bytes;
}

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

TEST(PipeCapacity, APipeGrowsToTheMostOnePipeHolds) {
  const std::size_t most = PipeMaxSize();
  ASSERT_GT(most, 0u);
  Pipe pipe;
  const std::size_t before = PipeCapacity(pipe.ends[1]);
  ASSERT_GT(before, 0u);
  const std::size_t grown = GrowPipe(pipe.ends[1]);
  EXPECT_EQ(grown, PipeCapacity(pipe.ends[1]));
  EXPECT_EQ(grown, std::max(before, most));
  // Both ends name the same pipe.
  EXPECT_EQ(PipeCapacity(pipe.ends[0]), grown);
  // Grown already, it stays.
  EXPECT_EQ(GrowPipe(pipe.ends[1]), grown);
}

TEST(PipeCapacity, AFileIsNoPipe) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(PipeCapacity(::fileno(file)), 0u);
  EXPECT_EQ(GrowPipe(::fileno(file)), 0u);
  std::fclose(file);
  EXPECT_EQ(PipeCapacity(-1), 0u);
}

}  // namespace
