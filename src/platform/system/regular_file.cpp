#include "platform/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RegularFile OpenRegularFile(const char* path) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one for ever.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {-1, errno, false};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {-1, 0, true};
  }
  // Reads of a regular file never wait anyway; the flag is dropped so
  // nothing downstream sees EAGAIN.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, error, false};
  }
  return {fd, 0, false};
}

bool IsStandardInput(const char* path) {
  struct stat input {};
  struct stat named {};
  return ::fstat(STDIN_FILENO, &input) == 0 && ::stat(path, &named) == 0 && input.st_dev == named.st_dev &&
         input.st_ino == named.st_ino;
}

RegularFile ProbeRegularFile(const char* path) {
  RegularFile file = OpenRegularFile(path);
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  return file;
}
