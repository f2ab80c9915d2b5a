#include "render/render_output.h"

#include <algorithm>
#include <filesystem>

#include "reader/number_reading.h"
#include "reader/reading_sizes.h"
#include "render/render_command_line.h"

std::uint64_t SoundBytesAtMost(const std::string& text, const RecordingFormat& format, int speed) {
  std::error_code unknown;
  const std::uintmax_t textBytes = std::filesystem::file_size(text, unknown);
  if (unknown) return UINT64_MAX;
  const std::uint64_t rate = static_cast<std::uint64_t>(format.output.rate);
  const std::uint64_t pauseBytes = (PauseMsAt(speed) * rate + 999) / 1000 * format.blockAlign;
  // A stretched unit is rounded to a whole frame, never up by more.
  const auto percent = static_cast<std::uint64_t>(speed);
  const std::uint64_t unitBytes =
      (kUnitBytes * kNormalSpeed + percent - 1) / percent + format.blockAlign;
  // Pauses come from bytes that are shown silently, never from a number's.
  const std::uint64_t perByte = std::max<std::uint64_t>(kMostSyllablesPerByte * unitBytes, pauseBytes);
  if (textBytes > UINT64_MAX / perByte) return UINT64_MAX;
  return textBytes * perByte;
}

bool RenderOutput::Finish(std::string& error) { return recorder->Close(error) && file->Finish(error); }

std::optional<RenderOutput> OpenRenderOutput(const std::string& out, const RecordingFormat& bank,
                                             std::uint64_t soundBytesAtMost, std::string& error) {
  const bool stream = out == kStandardStream;
  RenderOutput output;
  output.file = stream ? OutputFile::OpenStandardOutput(error) : OutputFile::Open(out, error);
  if (!output.file) return std::nullopt;
  const SoundFileType type =
      stream ? SoundFileType::WaveStream : SoundFileTypeOf(out).value_or(SoundFileType::Wave);
  output.recorder = WaveFileRecorder::Create(output.file->Descriptor(), bank, type, soundBytesAtMost, error);
  if (!output.recorder) return std::nullopt;
  return output;
}
