/*
 * Makes a file without a lasting name in the temporary directory, so the open descriptor alone
 * keeps it alive and also supplies the path to it.
 */
#include "platform/system/private_temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system/write_all.h"

std::unique_ptr<PrivateTempFile> PrivateTempFile::Create(std::string& error) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EOPNOTSUPP) {
    // A file system without unnamed files: a named one, unlinked at once.
    std::string name = (dir / "speak-XXXXXX").string();
    // mkostemp writes the name it chose over the X's, so unlink gets the real one.
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) {
    error = "cannot make a temporary file in " + dir.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<PrivateTempFile>(new PrivateTempFile(fd));
}

// /proc/self means whichever process opens the path, so it leads here only where fd_ is open.
// Opening it gives a separate offset, and reading there does not move where Write goes on.
PrivateTempFile::PrivateTempFile(int fd) : fd_(fd), path_("/proc/self/fd/" + std::to_string(fd)) {}

PrivateTempFile::~PrivateTempFile() { ::close(fd_); }

bool PrivateTempFile::Write(std::string_view bytes, std::string& error) {
  if (WriteAll(fd_, bytes)) return true;
  error = std::string("cannot write the temporary file: ") + std::strerror(errno);
  return false;
}
