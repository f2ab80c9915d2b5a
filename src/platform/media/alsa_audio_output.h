#pragma once

#include <chrono>
#include <memory>

#include "platform/media/audio_output.h"

// The sound card itself, through ALSA's "sysdefault" device (its "default"
// usually leads to the sound server, which has not answered); null when no
// device opens by the deadline.
std::unique_ptr<AudioOutput> OpenAlsaAudioOutput(const AudioFormat& format,
                                                 std::chrono::steady_clock::time_point deadline);
