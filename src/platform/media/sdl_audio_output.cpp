#include "platform/media/sdl_audio_output.h"

#include <SDL.h>

#include <mutex>

#include "platform/media/segment_stream.h"

namespace {

// A new stream starts with this much silence: a sound server still settling
// a new stream drops what it gets too late, and under load PulseAudio cut
// the head of a narration's first unit that way.
constexpr std::size_t kLeadInBuffers = 2;

bool StartSdlAudio() {
  static const bool started = [] {
    // Otherwise SDL takes Ctrl-C away from the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }();
  return started;
}

SDL_AudioFormat SdlFormat(SampleType type) {
  switch (type) {
    case SampleType::U8: return AUDIO_U8;
    case SampleType::S16: return AUDIO_S16SYS;
    case SampleType::S32: return AUDIO_S32SYS;
    case SampleType::F32: return AUDIO_F32SYS;
  }
  return AUDIO_S16SYS;
}

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(const AudioFormat& format) : stream_(format, kDeviceBufferFrames) {}

  ~SdlAudioOutput() override {
    if (device_ == 0) return;
    stream_.Drain();
    SDL_CloseAudioDevice(device_);  // plays out what the device holds before it stops
  }

  bool Open(const AudioFormat& format) {
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = SdlFormat(format.type);
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = &stream_;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the hardware takes, and the
    // callback always sees the file's own format and our buffer size.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    stream_.Queue({"", 0, 0, std::vector<std::uint8_t>(kLeadInBuffers * stream_.BufferBytes(), stream_.Silence()),
                   nullptr});
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Queue(SoundSegment segment) override { stream_.Queue(std::move(segment)); }
  void QueueAndWait(SoundSegment segment) override { stream_.QueueAndWait(std::move(segment)); }

 private:
  static void Callback(void* userdata, Uint8* buffer, int length) {
    static_cast<SegmentStream*>(userdata)->Fill({buffer, static_cast<std::size_t>(length)});
  }

  SegmentStream stream_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(const AudioFormat& format) {
  if (format.channels > 255 || !StartSdlAudio()) return nullptr;
  auto output = std::make_unique<SdlAudioOutput>(format);
  if (!output->Open(format)) return nullptr;
  return output;
}
