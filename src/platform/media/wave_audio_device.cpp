/*
 * Plays parts of one wave file. A position in the caller's time format becomes a frame number, the
 * frames come from memory or from the file, and the output gets them, stretched if the speed is
 * not the normal one. nextFrame_ carries the end of one play over to the start of the next.
 */
#include "platform/media/wave_audio_device.h"

#include <filesystem>
#include <system_error>

#include "platform/media/mmsystem.h"
#include "platform/media/wave_file_recorder.h"
#include "platform/system/program_file.h"

MCIERROR WaveAudioDevice::Open(const std::string& name, std::unique_ptr<WaveAudioDevice>& device) {
  const std::string path = FindProgramFile(name);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return MCIERR_FILE_NOT_FOUND;
  auto file = WaveFile::Open(path);
  if (!file) return MCIERR_INVALID_FILE;
  // Failing that, each play reads its part from the file.
  if (RecorderReadsWhole()) file->ReadWhole();
  device.reset(new WaveAudioDevice(std::move(file)));
  return 0;
}

// Members initialise in declared order, so file_ is set before the other two use it. Keeper is
// asked just once, here, so ReadWhole has to come before construction.
WaveAudioDevice::WaveAudioDevice(std::unique_ptr<WaveFile> file)
    : file_(std::move(file)), kept_(file_->Keeper()), output_(OpenAudioOutput(file_->OutputFormat())) {}

std::uint64_t WaveAudioDevice::ToFrames(std::uint64_t position) const {
  if (timeFormat_ == TimeFormat::Bytes) return position / file_->BlockAlign();
  // Rounds down: at 22,050 Hz, 1 ms is frame 22.
  return position * static_cast<std::uint64_t>(file_->Rate()) / 1000;
}

std::uint64_t WaveAudioDevice::FromFrames(std::uint64_t frames) const {
  if (timeFormat_ == TimeFormat::Bytes) return frames * file_->BlockAlign();
  return frames * 1000 / static_cast<std::uint64_t>(file_->Rate());
}

MCIERROR WaveAudioDevice::Play(std::optional<std::uint64_t> from, std::optional<std::uint64_t> to,
                               bool wait, std::function<void()> onNotice) {
  const std::uint64_t length = Length();
  if ((from && *from > length) || (to && *to > length)) return MCIERR_OUTOFRANGE;
  const std::uint64_t first = from ? ToFrames(*from) : nextFrame_;
  const std::uint64_t last = to ? ToFrames(*to) : file_->Frames();
  // Reached without from as well, when the last play ended beyond to. Equal ends pass and make an
  // empty play.
  if (first > last) return MCIERR_OUTOFRANGE;

  // At the normal speed, frames kept in memory go without a copy to an
  // output that only passes them on.
  if (const auto bytes = file_->InMemory(first, last - first);
      !wait && speed_ == kNormalSpeed && !bytes.empty() && output_->QueueKept(bytes, kept_, onNotice)) {
    nextFrame_ = last;
    return 0;
  }
  SoundSegment segment = output_->TakeSpent();
  segment.file = file_->Path();
  // Offsets in the file's stored frames, not the output's: frame 10 of 24-bit mono is byte 30,
  // though it widens to byte 40.
  segment.fromByte = first * file_->BlockAlign();
  segment.toByte = last * file_->BlockAlign();
  segment.onNotice = std::move(onNotice);
  if (!file_->Read(first, last - first, segment.samples)) return MCIERR_FILE_READ;
  // Moved only after a good read, so a failed play leaves the next start where it was.
  nextFrame_ = last;
  // Each play stretched whole: nothing of it is cut, nothing carried into the next.
  segment.samples = TimeStretch(file_->OutputFormat(), std::move(segment.samples), speed_);
  if (wait) {
    output_->QueueAndWait(std::move(segment));
  } else {
    output_->Queue(std::move(segment));
  }
  return 0;
}
