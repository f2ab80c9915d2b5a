// A descriptor that becomes readable once signalled, and is writable from the
// start: something for a loop's watch to wait on.
#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

struct EventDescriptor {
  const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

  EventDescriptor() = default;
  EventDescriptor(const EventDescriptor&) = delete;
  EventDescriptor& operator=(const EventDescriptor&) = delete;
  ~EventDescriptor() { ::close(fd); }

  bool Signal() const {
    const std::uint64_t one = 1;
    return ::write(fd, &one, sizeof one) == static_cast<ssize_t>(sizeof one);
  }
  // False when it had not been signalled.
  bool Take() const {
    std::uint64_t count = 0;
    return ::read(fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
  }
};
