#pragma once

#include <memory>

#include "platform/media/audio_output.h"

// An SDL audio device in the given format; null when no device can be opened.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(const AudioFormat& format);
