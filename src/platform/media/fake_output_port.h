#pragma once

#include <memory>

#include "platform/media/audio_output.h"

// An output that plays into the living FakeAudioOutput; null when none lives.
std::unique_ptr<AudioOutput> OpenFakeOutputPort();
