/*
 * Picks where sound goes by trying outputs in order: an installed override, silence asked for
 * through the environment, the sound server, the card, and last a silent output. Falling through
 * to that last one is reported on stderr once and to the sink each time.
 */
#include "platform/media/audio_output.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include <cassert>

#include "platform/media/alsa_audio_output.h"
#include "platform/media/pulse_audio_output.h"
#include "platform/media/silent_audio_output.h"

namespace {

// A stopped server or device costs at most this much of an open.
constexpr auto kServerTimeout = std::chrono::milliseconds(500);
constexpr auto kCardTimeout = std::chrono::milliseconds(300);

std::mutex g_sinkMutex;
NoSoundOutputSink g_noSoundSink;

// Held while an output opens through the override, so it is not removed
// meanwhile.
std::mutex g_overrideMutex;
AudioOutputOverride* g_override = nullptr;

bool SilenceAsked() {
  const char* asked = std::getenv("SPEAK_SOUND_OUTPUT");
  // Only the exact value counts; unset or anything else goes on to the devices.
  return asked != nullptr && std::string_view(asked) == "silent";
}

void ReportNoSoundOutput() {
  static std::once_flag told;
  std::call_once(told, [] { std::fputs("No sound output: reading silently\n", stderr); });
  NoSoundOutputSink sink;
  {
    std::scoped_lock lock(g_sinkMutex);
    // Copied so that the call below runs without the lock, which lets a sink install another one
    // without deadlock.
    sink = g_noSoundSink;
  }
  if (sink) sink();
}

}  // namespace

std::size_t AudioFormat::BytesPerFrame() const {
  const std::size_t sampleBytes = type == SampleType::U8 ? 1 : type == SampleType::S16 ? 2 : 4;
  return sampleBytes * static_cast<std::size_t>(channels);
}

void SetAudioOutputOverride(AudioOutputOverride* stand_in) {
  std::scoped_lock lock(g_overrideMutex);
  assert((stand_in == nullptr || g_override == nullptr) && "one output override at a time");
  g_override = stand_in;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioFormat& format) {
  {
    std::scoped_lock lock(g_overrideMutex);
    // The override's answer is final, even a null one; nothing else is tried.
    if (g_override != nullptr) return g_override->OpenOutput(format);
  }
  if (SilenceAsked()) return OpenSilentAudioOutput(format);
  const auto now = std::chrono::steady_clock::now();
  if (auto server = OpenPulseAudioOutput(format, now + kServerTimeout)) return server;
  // The clock is read again, because the server attempt may have used up its own time and the card
  // is still due its full 300 ms.
  if (auto card = OpenAlsaAudioOutput(format, std::chrono::steady_clock::now() + kCardTimeout)) return card;
  ReportNoSoundOutput();
  return OpenSilentAudioOutput(format);
}

void SetNoSoundOutputSink(NoSoundOutputSink sink) {
  std::scoped_lock lock(g_sinkMutex);
  g_noSoundSink = std::move(sink);
}
