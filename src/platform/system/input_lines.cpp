/*
 * Gathers what read() brings in pending_ and cuts lines from it, waiting in poll() with a time
 * limit so that stop is asked again between waits.
 */
#include "platform/system/input_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kStopCheckMs = 100;

}  // namespace

bool InputLines::Next(std::string& line, const std::function<bool()>& stop) {
  for (;;) {
    const std::size_t lf = pending_.find('\n');
    // After the end, a rest without a line feed still counts as a line: "a\nb" gives "a\n", then
    // "b".
    if (lf != std::string::npos || (ended_ && !pending_.empty())) {
      const std::size_t end = lf != std::string::npos ? lf + 1 : pending_.size();
      line = pending_.substr(0, end);
      pending_.erase(0, end);
      return true;
    }
    if (ended_ || (stop && stop())) return false;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, kStopCheckMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // Not returned at once: the next turn first hands out what is still pending.
      ended_ = true;
      continue;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}
