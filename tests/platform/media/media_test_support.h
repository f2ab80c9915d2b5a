// Wave files written for a test, and a log of the notices the media layer posts.
#pragma once

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/mmsystem.h"
#include "platform/media/notice_poster.h"

namespace media_test {

// Writes raw sound data (the file's own sample format and byte order).
inline void WriteWav(const std::filesystem::path& path, int format, int channels, int rate,
                     const std::vector<std::uint8_t>& raw) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const auto written = sf_write_raw(file, raw.data(), static_cast<sf_count_t>(raw.size()));
  sf_close(file);
  if (written != static_cast<sf_count_t>(raw.size())) throw std::runtime_error("short write " + path.string());
}

// `bytes` bytes counting up from `first`, so every byte tells where it came from.
inline std::vector<std::uint8_t> Ramp(std::size_t bytes, std::uint8_t first = 1) {
  std::vector<std::uint8_t> raw(bytes);
  for (std::size_t i = 0; i < bytes; ++i) raw[i] = static_cast<std::uint8_t>(first + i);
  return raw;
}

// The descriptor a recording is written to, closed with the test.
class OutFile {
 public:
  explicit OutFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644)) {}
  ~OutFile() { ::close(fd_); }
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("speak-media-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

struct Notice {
  HWND window;
  WPARAM code;
  LPARAM deviceId;
  bool insideCall;  // delivered on the sending thread while mciSendString ran
};

inline thread_local bool t_insideCall = false;

// mciSendString, marking the calling thread as inside the call.
inline MCIERROR Send(const std::string& command, char* reply = nullptr, UINT replyLength = 0,
                     HWND window = nullptr) {
  t_insideCall = true;
  const MCIERROR result = mciSendString(command.c_str(), reply, replyLength, window);
  t_insideCall = false;
  return result;
}

// Installs itself as the notice sink while it lives.
class NoticeLog {
 public:
  NoticeLog() : state_(std::make_shared<State>()) {
    SetMciNotifySink([state = state_](HWND window, WPARAM code, LPARAM deviceId) {
      {
        std::scoped_lock lock(state->mutex);
        state->notices.push_back({window, code, deviceId, t_insideCall});
      }
      state->arrived.notify_all();
    });
  }
  ~NoticeLog() { SetMciNotifySink(nullptr); }

  // Waits, at most a few seconds, until the notices so far satisfy `done`.
  template <typename Done>
  std::vector<Notice> WaitUntil(Done done) const {
    std::unique_lock lock(state_->mutex);
    state_->arrived.wait_for(lock, std::chrono::seconds(5), [&] { return done(state_->notices); });
    return state_->notices;
  }
  std::vector<Notice> WaitFor(std::size_t count) const {
    return WaitUntil([count](const std::vector<Notice>& notices) { return notices.size() >= count; });
  }
  std::vector<Notice> Notices() const { return WaitFor(0); }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Notice> notices;
  };
  std::shared_ptr<State> state_;
};

inline HWND FakeWindow(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

}  // namespace media_test
