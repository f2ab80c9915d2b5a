#include "render/render_output.h"

bool RenderOutput::Finish(std::string& error) { return recorder->Close(error) && file->Finish(error); }

std::optional<RenderOutput> OpenRenderOutput(const std::string& out, const RecordingFormat& bank,
                                             std::uint64_t soundBytesAtMost, std::string& error) {
  RenderOutput output;
  output.file = OutputFile::Open(out, error);
  if (!output.file) return std::nullopt;
  output.recorder = WaveFileRecorder::Create(output.file->Descriptor(), bank, soundBytesAtMost, error);
  if (!output.recorder) return std::nullopt;
  return output;
}
