#include "platform/system/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

// A fresh name beside destination, created exclusively: the umask then
// gives a new file its usual bits.
int CreateBeside(const std::string& destination, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, ".%012llx~",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    temp = destination + suffix;
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::optional<std::string> FinalTarget(const std::string& path, std::string& error) {
  fs::path target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target.string();
    if (links == kMaxLinks) {
      error = Reason(ELOOP);
      return std::nullopt;
    }
    std::error_code ec;
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
}

std::unique_ptr<ReplacementFile> ReplacementFile::Create(const std::string& destination, std::string& error) {
  struct stat info {};
  const bool exists = ::stat(destination.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  // Replacing a file the user may not write would write it all the same.
  if (exists && ::access(destination.c_str(), W_OK) != 0) {
    error = Reason(errno);
    return nullptr;
  }
  std::string temp;
  const int fd = CreateBeside(destination, temp);
  if (fd < 0) {
    error = Reason(errno);
    return nullptr;
  }
  if (exists && ::fchmod(fd, info.st_mode & 07777) != 0) {
    error = Reason(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return nullptr;
  }
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(destination, std::move(temp), fd));
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

bool ReplacementFile::Commit(std::string& error) {
  const bool flushed = ::fsync(fd_) == 0;
  const int flushError = errno;
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!flushed || !closed) {
    error = Reason(flushed ? closeError : flushError);
    return false;
  }
  if (::rename(temp_.c_str(), destination_.c_str()) != 0) {
    error = Reason(errno);
    return false;
  }
  committed_ = true;
  return true;
}
