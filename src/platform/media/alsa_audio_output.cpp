#include "platform/media/alsa_audio_output.h"

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/segment_stream.h"
#include "platform/system/start_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// The device holds this many periods: enough to ride out a busy moment.
constexpr unsigned kDevicePeriods = 4;
// A device that takes nothing for this long has stopped; the stream then
// runs on the clock alone, so its notices keep coming.
constexpr int kStallMs = 500;
constexpr auto kCloseAllowance = std::chrono::seconds(1);

snd_pcm_format_t AlsaFormat(SampleType type) {
  switch (type) {
    case SampleType::U8: return SND_PCM_FORMAT_U8;
    case SampleType::S16: return SND_PCM_FORMAT_S16;
    case SampleType::S32: return SND_PCM_FORMAT_S32;
    case SampleType::F32: return SND_PCM_FORMAT_FLOAT;
  }
  return SND_PCM_FORMAT_UNKNOWN;
}

// Shared by the output and its thread, which a stuck device may keep past
// the output's end.
struct Device {
  explicit Device(const AudioFormat& format) : format(format), stream(format, kDeviceBufferFrames) {}

  const AudioFormat format;
  SegmentStream stream;
  std::mutex mutex;
  std::condition_variable changed;
  enum class State { Opening, Playing, Failed, Finished } state = State::Opening;
  bool stopping = false;

  void Set(State next) {
    {
      std::scoped_lock lock(mutex);
      state = next;
    }
    changed.notify_all();
  }
  bool Stopping() {
    std::scoped_lock lock(mutex);
    return stopping;
  }
};

bool Configure(snd_pcm_t* pcm, const AudioFormat& format) {
  const unsigned latencyUs = static_cast<unsigned>(1'000'000ull * kDevicePeriods * kDeviceBufferFrames /
                                                   static_cast<unsigned>(format.rate));
  return snd_pcm_set_params(pcm, AlsaFormat(format.type), SND_PCM_ACCESS_RW_INTERLEAVED,
                            static_cast<unsigned>(format.channels), static_cast<unsigned>(format.rate), 1,
                            latencyUs) == 0;
}

// Hands the period to the device; false once the device has stopped taking samples.
bool Write(snd_pcm_t* pcm, const std::vector<std::uint8_t>& period, std::size_t frameBytes) {
  auto frames = static_cast<snd_pcm_uframes_t>(period.size() / frameBytes);
  const std::uint8_t* at = period.data();
  while (frames > 0) {
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, at, frames);
    if (written == -EAGAIN) {
      if (snd_pcm_wait(pcm, kStallMs) <= 0) return false;
      continue;
    }
    if (written < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    frames -= static_cast<snd_pcm_uframes_t>(written);
    at += static_cast<std::size_t>(written) * frameBytes;
  }
  return true;
}

// The library prints its own lines ("ALSA lib confmisc.c: cannot find card
// '0'") for a machine with no card; the program then reads silently and
// says so once, in its own words.
extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                                const char* /*fmt*/, ...) {}

void Run(const std::shared_ptr<Device>& device) {
  snd_lib_error_set_handler(IgnoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "sysdefault", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    device->Set(Device::State::Failed);
    return;
  }
  if (!Configure(pcm, device->format)) {
    snd_pcm_close(pcm);
    device->Set(Device::State::Failed);
    return;
  }
  device->Set(Device::State::Playing);
  std::vector<std::uint8_t> period(device->stream.BufferBytes());
  const auto periodTime = std::chrono::microseconds(1'000'000ll * kDeviceBufferFrames / device->format.rate);
  bool stalled = false;
  Clock::time_point next;
  while (!device->Stopping()) {
    device->stream.Fill(period);
    if (!stalled) {
      stalled = !Write(pcm, period, device->format.BytesPerFrame());
      next = Clock::now();
      continue;
    }
    // On a fixed schedule, as the silent output, so no drift builds up.
    next += periodTime;
    std::this_thread::sleep_until(next);
  }
  snd_pcm_drop(pcm);
  snd_pcm_close(pcm);
  device->Set(Device::State::Finished);
}

class AlsaAudioOutput final : public AudioOutput {
 public:
  explicit AlsaAudioOutput(std::shared_ptr<Device> device) : device_(std::move(device)) {}

  ~AlsaAudioOutput() override {
    device_->stream.Drain();
    std::unique_lock lock(device_->mutex);
    device_->stopping = true;
    // A device stuck in the driver keeps its thread; the program goes on.
    device_->changed.wait_for(lock, kCloseAllowance, [&] { return device_->state == Device::State::Finished; });
  }

  void Queue(SoundSegment segment) override { device_->stream.Queue(std::move(segment)); }
  void QueueAndWait(SoundSegment segment) override { device_->stream.QueueAndWait(std::move(segment)); }

 private:
  std::shared_ptr<Device> device_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAlsaAudioOutput(const AudioFormat& format, Clock::time_point deadline) {
  if (AlsaFormat(format.type) == SND_PCM_FORMAT_UNKNOWN) return nullptr;
  auto device = std::make_shared<Device>(format);
  StartThread([device] { Run(device); }).detach();
  std::unique_lock lock(device->mutex);
  device->changed.wait_until(lock, deadline, [&] { return device->state != Device::State::Opening; });
  if (device->state == Device::State::Playing) return std::make_unique<AlsaAudioOutput>(std::move(device));
  device->stopping = true;  // an open that finishes late closes the device again
  return nullptr;
}
