#pragma once

#include <memory>

#include "platform/media/audio_output.h"

// An output that writes into the living WaveFileRecorder; null when none lives.
std::unique_ptr<AudioOutput> OpenRecorderPort(const AudioFormat& format);

// Runs the living recorder's oldest held notice; false when none is held.
bool ReleaseRecordedNotice();
