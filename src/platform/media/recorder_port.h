#pragma once

#include <memory>

#include "platform/media/audio_output.h"

// An output that writes into the living WaveFileRecorder; null when none lives.
std::unique_ptr<AudioOutput> OpenRecorderPort(const AudioFormat& format);

// While a recorder lives: it takes sound as fast as it comes, so a device
// reads its file once, whole, instead of a seek and a read per play.
bool RecorderReadsWhole();

// Runs the living recorder's oldest held notice; false when none is held.
bool ReleaseRecordedNotice();
