// A file that lives in memory, for code that opens its input by name.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    Write(0, data, size);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  void Write(std::size_t offset, const std::uint8_t* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
  // Grows with zeros or cuts the file to `size` bytes.
  void Resize(std::size_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) std::abort();
  }
  // A name that opens this file afresh, with its own position.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};
