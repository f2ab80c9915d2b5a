#include "platform/system/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

bool HeldIfClosed(int fd) {
  if (::fcntl(fd, F_GETFD) >= 0) return false;
  // The lowest free number is fd itself: the ones below it are open.
  const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (held >= 0 && held != fd) ::close(held);
  return true;
}

}  // namespace

ClosedStandardStreams HoldStandardStreams() {
  ClosedStandardStreams closed;
  closed.input = HeldIfClosed(STDIN_FILENO);
  closed.output = HeldIfClosed(STDOUT_FILENO);
  closed.error = HeldIfClosed(STDERR_FILENO);
  std::signal(SIGXFSZ, SIG_IGN);
  return closed;
}
