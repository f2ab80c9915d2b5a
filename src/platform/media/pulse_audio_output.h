#pragma once

#include <chrono>
#include <memory>

#include "platform/media/audio_output.h"

// A stream on the user's sound server in the given format, run on the loop
// the framework lends the calling thread; null on a thread with none, when
// no server answers, or when the stream does not open by the deadline.
std::unique_ptr<AudioOutput> OpenPulseAudioOutput(const AudioFormat& format,
                                                  std::chrono::steady_clock::time_point deadline);
