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

// A fresh name of its own length, so that any name that fits the folder
// has a temporary one that fits too.
std::string FreshName() {
  static std::mt19937_64 random(std::random_device{}());
  char name[24];
  std::snprintf(name, sizeof name, ".speak-%012llx~", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return name;
}

// A named file in folder, created exclusively: the umask then gives a new
// file its usual bits.
int CreateNamed(int folder, std::string& temp) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp = FreshName();
    const int fd = ::openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// An unnamed file in folder; where the file system has none, a named one
// (its name in temp).
int CreateInFolder(int folder, std::string& temp) {
  const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  return CreateNamed(folder, temp);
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
  const fs::path path = destination;
  const fs::path parent = path.parent_path().empty() ? "." : path.parent_path();
  std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    error = Reason(EISDIR);
    return nullptr;
  }
  const int folder = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = Reason(errno);
    return nullptr;
  }
  const auto fail = [&](int why, int fd = -1, const std::string& temp = "") {
    error = Reason(why);
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlinkat(folder, temp.c_str(), 0);
    ::close(folder);
    return nullptr;
  };
  struct stat info {};
  const bool exists = ::fstatat(folder, name.c_str(), &info, 0) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(folder);
    return nullptr;
  }
  // Replacing a file the user may not write would write it all the same.
  if (exists && ::faccessat(folder, name.c_str(), W_OK, 0) != 0) return fail(errno);
  std::string temp;
  const int fd = CreateInFolder(folder, temp);
  if (fd < 0) return fail(errno);
  if (exists && ::fchmod(fd, info.st_mode & 07777) != 0) return fail(errno, fd, temp);
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(folder, std::move(name), std::move(temp), fd));
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlinkat(folder_, temp_.c_str(), 0);
  ::close(folder_);
}

bool ReplacementFile::Commit(std::string& error) {
  const bool flushed = ::fsync(fd_) == 0;
  if (!flushed) {
    error = Reason(errno);
    return false;
  }
  if (temp_.empty()) {
    // The AT_EMPTY_PATH form of linkat needs a capability; the descriptor's
    // entry in /proc needs none.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    std::string temp;
    int linked = -1;
    for (int attempt = 0; attempt < kNameAttempts && linked != 0; ++attempt) {
      temp = FreshName();
      linked = ::linkat(AT_FDCWD, self.c_str(), folder_, temp.c_str(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && errno != EEXIST) break;
    }
    if (linked != 0) {
      error = Reason(errno);
      return false;
    }
    temp_ = std::move(temp);
  }
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!closed) {
    error = Reason(closeError);
    return false;
  }
  if (::renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0) {
    error = Reason(errno);
    return false;
  }
  committed_ = true;
  return true;
}
