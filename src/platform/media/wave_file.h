// A PCM wave file read through libsndfile, handed out in the output's format.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/audio_output.h"

class WaveFile {
 public:
  // Null unless the file is a wave file whose frames have a fixed size
  // (8/16/24/32-bit integer or 32/64-bit float samples) at a rate of 1,000
  // to 384,000 Hz.
  static std::unique_ptr<WaveFile> Open(const std::string& path);
  ~WaveFile();
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  const std::string& Path() const { return path_; }
  std::uint64_t Frames() const { return frames_; }
  int Rate() const { return format_.rate; }
  // Bytes of one frame of sound data as the file stores it.
  std::size_t BlockAlign() const { return sampleBytes_ * static_cast<std::size_t>(format_.channels); }
  // What the frames become: 24-bit widens to 32, 64-bit float narrows to 32.
  const AudioFormat& OutputFormat() const { return format_; }
  // libsndfile's code for the container and sample encoding of the file.
  int FileFormat() const { return fileFormat_; }

  // Frames [from, from + count) in the output format; false on a read error.
  bool Read(std::uint64_t from, std::uint64_t count, std::vector<std::uint8_t>& out);
  // The same frames where ReadWhole keeps them, valid as long as this file
  // or Keeper; empty unless it has read them and they are in range.
  std::span<const std::uint8_t> InMemory(std::uint64_t from, std::uint64_t count) const;
  // Keeps what InMemory hands out in memory for as long as it is held; null
  // unless ReadWhole has read the frames.
  std::shared_ptr<const void> Keeper() const { return whole_; }
  // Reads every frame now, so that each read after copies from memory;
  // reads stay on the file when it cannot be read whole.
  void ReadWhole();

 private:
  WaveFile() = default;

  std::string path_;
  SNDFILE* file_ = nullptr;
  std::uint64_t frames_ = 0;
  std::size_t sampleBytes_ = 0;
  bool fileIsBigEndian_ = false;
  int fileFormat_ = 0;
  AudioFormat format_{};
  // The file's bytes of a read that converts them, kept for the next.
  std::vector<std::uint8_t> raw_;
  // Every frame in the output format, once ReadWhole has run.
  std::shared_ptr<const std::vector<std::uint8_t>> whole_;
};
