#include "platform/media/wave_file_recorder.h"

#include <sndfile.h>
#include <unistd.h>

#include <cassert>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "platform/media/notice_poster.h"
#include "platform/media/recorder_port.h"
#include "platform/media/wave_file.h"

namespace {

// Far from 0, which the reading loop takes for "no pause pending".
constexpr std::uint64_t kClockStartMs = 1'000'000;
constexpr std::size_t kFlushBytes = 1 << 20;

// The unfinished file, for the signal handler; set before it is installed.
std::string g_unfinishedPath;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveUnfinishedFile(int signal) {
  ::unlink(g_unfinishedPath.c_str());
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
    action.sa_handler = on ? RemoveUnfinishedFile : SIG_DFL;
    ::sigaction(signal, &action, nullptr);
  }
}

template <typename T>
sf_count_t WriteAs(SNDFILE* file, const std::uint8_t* bytes, sf_count_t samples,
                   sf_count_t (*write)(SNDFILE*, const T*, sf_count_t)) {
  std::vector<T> typed(static_cast<std::size_t>(samples));
  std::memcpy(typed.data(), bytes, typed.size() * sizeof(T));
  return write(file, typed.data(), samples);
}

bool SameFormat(const AudioFormat& a, const AudioFormat& b) {
  return a.type == b.type && a.rate == b.rate && a.channels == b.channels;
}

}  // namespace

struct WaveFileRecorder::State {
  struct HeldNotice {
    const void* port;
    std::function<void()> run;
  };

  std::string path;
  AudioFormat format;
  SNDFILE* file;
  std::uint64_t playedFrames = 0;
  std::uint64_t playedMs = 0;  // of playedFrames, rounded down: a pause asks the clock a thousand times
  std::uint64_t waitedMs = 0;
  std::uint64_t pauseMs = 0;  // waited since the last play, not yet written
  // Sound in the output format not yet handed to the file: a write per play
  // took longer than all the reading.
  std::vector<std::uint8_t> pending;
  std::deque<HeldNotice> held;
  std::string failure;
  bool closed = false;

  void Record(const AudioFormat& soundFormat, const std::vector<std::uint8_t>& samples, const void* port,
              std::function<void()> onNotice) {
    if (!SameFormat(soundFormat, format)) {
      if (failure.empty()) failure = "a sound in another format than the recording's";
      return;
    }
    AppendPause();
    pending.insert(pending.end(), samples.begin(), samples.end());
    playedFrames += samples.size() / format.BytesPerFrame();
    playedMs = playedFrames * 1000 / static_cast<std::uint64_t>(format.rate);
    if (pending.size() >= kFlushBytes) Flush();
    if (onNotice) held.push_back({port, std::move(onNotice)});
  }

  // A pause's length is known once it has ended; only then is it rounded.
  void AppendPause() {
    const auto rate = static_cast<std::uint64_t>(format.rate);
    const std::uint64_t frames = (pauseMs * rate + 999) / 1000;
    pauseMs = 0;
    pending.insert(pending.end(), frames * format.BytesPerFrame(), format.SilenceByte());
  }

  void Flush() {
    WriteFrames(pending.data(), pending.size() / format.BytesPerFrame());
    pending.clear();
  }

  void WriteFrames(const std::uint8_t* bytes, std::uint64_t frames) {
    if (!failure.empty() || frames == 0) return;
    const auto samples = static_cast<sf_count_t>(frames * static_cast<std::uint64_t>(format.channels));
    sf_count_t written = 0;
    switch (format.type) {
      // 8-bit wave data is unsigned bytes, exactly as the device hands them out.
      case SampleType::U8:
        written = sf_write_raw(file, bytes, samples);
        break;
      case SampleType::S16:
        written = WriteAs<short>(file, bytes, samples, sf_write_short);
        break;
      case SampleType::S32:
        written = WriteAs<int>(file, bytes, samples, sf_write_int);
        break;
      case SampleType::F32:
        written = WriteAs<float>(file, bytes, samples, sf_write_float);
        break;
    }
    if (written != samples) failure = sf_strerror(file);
  }

  void DropNotices(const void* port) {
    std::erase_if(held, [port](const HeldNotice& notice) { return notice.port == port; });
  }
};

namespace {

WaveFileRecorder::State* g_recorder = nullptr;

class RecorderPort final : public AudioOutput {
 public:
  explicit RecorderPort(const AudioFormat& format) : format_(format) {}
  // A closed device's plays complete no more.
  ~RecorderPort() override {
    if (g_recorder != nullptr) g_recorder->DropNotices(this);
  }

  void Queue(SoundSegment segment) override {
    if (g_recorder != nullptr)
      g_recorder->Record(format_, segment.samples, this, std::move(segment.onNotice));
  }

  // Written is played: the notice runs at once.
  void QueueAndWait(SoundSegment segment) override {
    if (g_recorder != nullptr) g_recorder->Record(format_, segment.samples, this, nullptr);
    if (segment.onNotice) segment.onNotice();
  }

 private:
  const AudioFormat format_;
};

}  // namespace

std::optional<RecordingFormat> RecordingFormatOf(const std::string& path) {
  const auto wave = WaveFile::Open(path);
  if (!wave) return std::nullopt;
  return RecordingFormat{wave->FileFormat(), wave->OutputFormat()};
}

std::unique_ptr<WaveFileRecorder> WaveFileRecorder::Create(const std::string& path,
                                                           const RecordingFormat& format,
                                                           std::string& error) {
  assert(g_recorder == nullptr && "one WaveFileRecorder at a time");
  SF_INFO info{};
  info.samplerate = format.output.rate;
  info.channels = format.output.channels;
  info.format = format.fileFormat;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  g_unfinishedPath = path;
  CatchStopSignals(true);
  auto state = std::make_unique<State>();
  state->path = path;
  state->format = format.output;
  state->file = file;
  return std::unique_ptr<WaveFileRecorder>(new WaveFileRecorder(std::move(state)));
}

WaveFileRecorder::WaveFileRecorder(std::unique_ptr<State> state) : state_(std::move(state)) {
  g_recorder = state_.get();
}

WaveFileRecorder::~WaveFileRecorder() {
  g_recorder = nullptr;
  if (state_->closed) return;
  sf_close(state_->file);
  ::unlink(state_->path.c_str());
  CatchStopSignals(false);
}

DWORD WaveFileRecorder::Now() {
  return static_cast<DWORD>(kClockStartMs + state_->playedMs + state_->waitedMs);
}

void WaveFileRecorder::Wait(DWORD ms) {
  state_->waitedMs += ms;
  state_->pauseMs += ms;
}

bool WaveFileRecorder::Close(std::string& error) {
  State& s = *state_;
  s.AppendPause();
  s.Flush();
  const int closeError = sf_close(s.file);
  if (s.failure.empty() && closeError != 0) s.failure = sf_error_number(closeError);
  s.closed = true;
  if (!s.failure.empty()) ::unlink(s.path.c_str());
  CatchStopSignals(false);
  error = s.failure;
  return s.failure.empty();
}

std::unique_ptr<AudioOutput> OpenRecorderPort(const AudioFormat& format) {
  if (g_recorder == nullptr) return nullptr;
  return std::make_unique<RecorderPort>(format);
}

bool RecorderReadsWhole() { return g_recorder != nullptr; }

bool ReleaseRecordedNotice() {
  if (g_recorder == nullptr || g_recorder->held.empty()) return false;
  const auto notice = std::move(g_recorder->held.front());
  g_recorder->held.pop_front();
  PostMciNotifiesHere(notice.run);
  return true;
}
