// Write-behind leaves a long file whole on disk, and what it wrote two steps
// back out of the page cache.
#include "platform/system/write_behind.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The share of the file's pages from..to in the page cache.
double Cached(int fd, std::uint64_t from, std::uint64_t to) {
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  void* map = ::mmap(nullptr, to, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return -1;
  std::vector<unsigned char> resident((to + page - 1) / page);
  ::mincore(map, to, resident.data());
  ::munmap(map, to);
  std::uint64_t in = 0;
  for (std::uint64_t p = from / page; p < resident.size(); ++p) in += resident[p] & 1;
  return static_cast<double>(in) / static_cast<double>(resident.size() - from / page);
}

TEST(WriteBehind, ALongFileStaysWholeAndLeavesTheCache) {
  TempDir temp;
  const std::string path = temp / "long";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  struct statfs fs {};
  ASSERT_EQ(::fstatfs(fd, &fs), 0);
  // A file in memory has no disk to write behind to.
  if (fs.f_type == TMPFS_MAGIC) GTEST_SKIP() << "the temporary folder is in memory";

  constexpr std::uint64_t kSteps = 4;
  constexpr std::uint64_t kBytes = kSteps * WriteBehind::kStepBytes + 12345;
  {
    WriteBehind behind(fd);
    std::vector<char> piece(1 << 20);
    std::uint64_t written = 0;
    while (written < kBytes) {
      const std::size_t n = std::min<std::uint64_t>(piece.size(), kBytes - written);
      for (std::size_t i = 0; i < n; ++i) piece[i] = static_cast<char>((written + i) * 131 / 7);
      ASSERT_EQ(::write(fd, piece.data(), n), static_cast<ssize_t>(n));
      written += n;
      behind.Wrote();
    }
  }
  // Once write-behind is done with what it was handed: written back and
  // dropped up to two steps before the end; the rest may stay.
  EXPECT_LT(Cached(fd, 0, (kSteps - 2) * WriteBehind::kStepBytes), 0.1);
  ::close(fd);

  const std::string back = ReadFile(path);
  ASSERT_EQ(back.size(), kBytes);
  for (std::uint64_t i = 0; i < kBytes; i += 4099)
    ASSERT_EQ(back[i], static_cast<char>(i * 131 / 7)) << "at " << i;
}

}  // namespace
