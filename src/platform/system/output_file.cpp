#include "platform/system/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/system/pipe_capacity.h"
#include "platform/system/replacement_file.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file the handler removes; empty: none. Changed only while
// the stop signals are blocked.
char g_temporary[PATH_MAX + 1];

extern "C" void RemoveTemporaryFile(int signal) {
  if (g_temporary[0] != '\0') ::unlink(g_temporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Holds the stop signals off for its lifetime.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &previous_);
  }
  ~StopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

void CatchStopSignals(bool on) {
  for (const int signal : kStopSignals) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    // A signal the caller ignores (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = on ? RemoveTemporaryFile : SIG_DFL;
    ::sigaction(signal, &action, nullptr);
  }
}

// Why a file of this kind is not written; empty if it is.
const char* Refusal(mode_t mode) {
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISBLK(mode)) return "it is a block device";
  return "";
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, std::string& error) {
  const auto target = FinalTarget(path, error);
  if (!target) return nullptr;
  struct stat info {};
  if (::stat(target->c_str(), &info) == 0) {
    if (const char* refusal = Refusal(info.st_mode); *refusal != '\0') {
      error = refusal;
      return nullptr;
    }
    if (S_ISCHR(info.st_mode)) {
      const int fd = ::open(target->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
      }
      // Sound on a terminal is only noise.
      if (::isatty(fd)) {
        ::close(fd);
        error = "it is a terminal";
        return nullptr;
      }
      return std::unique_ptr<OutputFile>(new OutputFile(nullptr, fd));
    }
  }
  if (target->size() > PATH_MAX - 20) {
    error = std::strerror(ENAMETOOLONG);
    return nullptr;
  }
  const StopSignalsHeld held;
  auto replacement = ReplacementFile::Create(*target, error);
  if (!replacement) return nullptr;
  std::strcpy(g_temporary, replacement->TemporaryPath().c_str());
  CatchStopSignals(true);
  return std::unique_ptr<OutputFile>(new OutputFile(std::move(replacement), -1));
}

std::unique_ptr<OutputFile> OutputFile::OpenStandardOutput(std::string& error) {
  if (::isatty(STDOUT_FILENO)) {
    error = "it is a terminal";
    return nullptr;
  }
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  GrowPipe(fd);
  return std::unique_ptr<OutputFile>(new OutputFile(nullptr, fd));
}

OutputFile::OutputFile(std::unique_ptr<ReplacementFile> replacement, int device)
    : replacement_(std::move(replacement)), device_(device) {}

OutputFile::~OutputFile() {
  if (device_ >= 0) ::close(device_);
  if (!replacement_) return;
  const StopSignalsHeld held;
  replacement_.reset();
  g_temporary[0] = '\0';
  CatchStopSignals(false);
}

int OutputFile::Descriptor() const { return replacement_ ? replacement_->Descriptor() : device_; }

bool OutputFile::Finish(std::string& error) {
  if (!replacement_) {
    const bool closed = ::close(device_) == 0;
    device_ = -1;
    if (!closed) error = std::strerror(errno);
    return closed;
  }
  const StopSignalsHeld held;
  const bool committed = replacement_->Commit(error);
  replacement_.reset();
  g_temporary[0] = '\0';
  CatchStopSignals(false);
  return committed;
}
