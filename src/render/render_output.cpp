#include "render/render_output.h"

#include "render/render_command_line.h"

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
