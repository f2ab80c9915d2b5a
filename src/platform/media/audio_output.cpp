#include "platform/media/audio_output.h"

#include "platform/media/fake_output_port.h"
#include "platform/media/recorder_port.h"
#include "platform/media/sdl_audio_output.h"
#include "platform/media/silent_audio_output.h"

std::size_t AudioFormat::BytesPerFrame() const {
  const std::size_t sampleBytes = type == SampleType::U8 ? 1 : type == SampleType::S16 ? 2 : 4;
  return sampleBytes * static_cast<std::size_t>(channels);
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioFormat& format) {
  if (auto fake = OpenFakeOutputPort()) return fake;
  if (auto recorder = OpenRecorderPort(format)) return recorder;
  if (auto sdl = OpenSdlAudioOutput(format)) return sdl;
  return OpenSilentAudioOutput(format);
}
