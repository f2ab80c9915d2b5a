// Where speak-render's sound goes and how it is stored: the one place that
// opens the output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/wave_file_recorder.h"
#include "platform/system/output_file.h"

struct RenderOutput {
  // In this order: the recording is closed before its file.
  std::unique_ptr<OutputFile> file;
  std::unique_ptr<WaveFileRecorder> recorder;

  // Completes the recording and puts it in place; false, with the reason in
  // error, and nothing that stood at OUT changed, if that fails.
  bool Finish(std::string& error);
};

// The most sound a text can yield in the bank's format at a speed: each
// byte at most a number's most syllables or one pause; UINT64_MAX when the
// text's size is unknown.
std::uint64_t SoundBytesAtMost(const std::string& text, const RecordingFormat& format, int speed);

// The recording of at most soundBytesAtMost bytes of sound in the voice
// bank's format, opened at out in the format its extension names, or as a
// wave stream on standard output for "-"; empty, with the reason in error,
// if out cannot be written.
std::optional<RenderOutput> OpenRenderOutput(const std::string& out, const RecordingFormat& bank,
                                             std::uint64_t soundBytesAtMost, std::string& error);
