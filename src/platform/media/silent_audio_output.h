#pragma once

#include <memory>

#include "platform/media/audio_output.h"

// Consumes queued sound at the format's rate and discards it, so plays take
// as long as they would on a sound device.
std::unique_ptr<AudioOutput> OpenSilentAudioOutput(const AudioFormat& format);
