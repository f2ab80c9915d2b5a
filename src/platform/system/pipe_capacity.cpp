#include "platform/system/pipe_capacity.h"

#include <fcntl.h>

#include <cerrno>
#include <fstream>

namespace {

std::size_t PipeMaxSize() {
  std::size_t bytes = 0;
  std::ifstream("/proc/sys/fs/pipe-max-size") >> bytes;
  return bytes;
}

}  // namespace

std::size_t PipeCapacity(int fd) {
  const int bytes = ::fcntl(fd, F_GETPIPE_SZ);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

std::size_t GrowPipe(int fd) {
  const std::size_t now = PipeCapacity(fd);
  if (now == 0) return 0;
  // Past the user's share of pipe memory the kernel refuses with EPERM;
  // half as much may still be granted.
  for (std::size_t want = PipeMaxSize(); want > now; want /= 2) {
    if (::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(want)) >= 0) break;
    if (errno != EPERM) break;
  }
  return PipeCapacity(fd);
}
