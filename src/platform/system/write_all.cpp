/*
 * Calls write until the view is empty; a short write trims its front, an interrupted one is
 * retried unchanged.
 */
#include "platform/system/write_all.h"

#include <cerrno>

#include <unistd.h>

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
