#include "platform/system/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>

#include "platform/system/pipe_capacity.h"
#include "platform/system/replacement_file.h"
#include "platform/system/signals_blocked.h"

struct OutputFile::Slot {
  int folder = -1;
  char name[NAME_MAX + 1] = "";
};

namespace {

// Every signal whose default ends the process, but for SIGXFSZ, which is
// ignored so that a file-size limit fails the write instead.
constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                                SIGPIPE, SIGXCPU, SIGABRT, SIGPROF, SIGVTALRM, SIGPOLL, SIGSYS};

// The named temporary files the handler removes, through their folders, one
// slot for each output file open (OUT and the ticker image); a folder of -1:
// a free slot, an empty name: nothing to remove. Changed only while the stop
// signals are blocked.
using Temporary = OutputFile::Slot;
Temporary g_temporaries[4];

}  // namespace

void RemoveOutputTemporaries() {
  for (const Temporary& temporary : g_temporaries)
    if (temporary.name[0] != '\0') ::unlinkat(temporary.folder, temporary.name, 0);
}

namespace {

extern "C" void RemoveTemporaryFiles(int signal) {
  RemoveOutputTemporaries();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchStopSignals(bool on) {
  for (const int signal : kStopSignals) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    // A signal the caller ignores (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = on ? RemoveTemporaryFiles : SIG_DFL;
    ::sigaction(signal, &action, nullptr);
  }
}

// With the stop signals held: the slot is free again, and the signals take
// their own action once no slot is taken.
void Release(Temporary* slot) {
  *slot = Temporary{};
  if (std::ranges::all_of(g_temporaries, [](const Temporary& t) { return t.folder < 0; })) CatchStopSignals(false);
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
      return std::unique_ptr<OutputFile>(new OutputFile(nullptr, fd, nullptr));
    }
  }
  const SignalsBlocked held(kStopSignals);
  Temporary* slot = std::ranges::find(g_temporaries, -1, &Temporary::folder);
  if (slot == std::end(g_temporaries)) {
    error = "too many files written at once";
    return nullptr;
  }
  auto replacement = ReplacementFile::Create(*target, error);
  if (!replacement) return nullptr;
  slot->folder = replacement->Folder();
  std::snprintf(slot->name, sizeof slot->name, "%s", replacement->TemporaryName().c_str());
  CatchStopSignals(true);
  return std::unique_ptr<OutputFile>(new OutputFile(std::move(replacement), -1, slot));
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
  return std::unique_ptr<OutputFile>(new OutputFile(nullptr, fd, nullptr));
}

OutputFile::OutputFile(std::unique_ptr<ReplacementFile> replacement, int device, Slot* slot)
    : replacement_(std::move(replacement)), device_(device), slot_(slot) {}

OutputFile::~OutputFile() {
  if (device_ >= 0) ::close(device_);
  if (!replacement_) return;
  const SignalsBlocked held(kStopSignals);
  replacement_.reset();
  Release(slot_);
}

int OutputFile::Descriptor() const { return replacement_ ? replacement_->Descriptor() : device_; }

bool OutputFile::Finish(std::string& error) {
  if (!replacement_) {
    const bool closed = ::close(device_) == 0;
    device_ = -1;
    if (!closed) error = std::strerror(errno);
    return closed;
  }
  const SignalsBlocked held(kStopSignals);
  const bool committed = replacement_->Commit(error);
  replacement_.reset();
  Release(slot_);
  return committed;
}
