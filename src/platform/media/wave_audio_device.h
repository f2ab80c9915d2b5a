// One open waveaudio device: a wave file, its time format and its output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/audio_output.h"
#include "platform/media/time_stretch.h"
#include "platform/media/wave_file.h"
#include "platform/win_types.h"

enum class TimeFormat { Milliseconds, Bytes };

class WaveAudioDevice {
 public:
  // Finds and opens the file (see FindProgramFile) and its output.
  static MCIERROR Open(const std::string& name, std::unique_ptr<WaveAudioDevice>& device);

  void SetTimeFormat(TimeFormat format) { timeFormat_ = format; }
  // Percent of the normal pace each play after this is heard at.
  void SetSpeed(int percent) { speed_ = percent; }
  std::uint64_t Length() const { return FromFrames(file_->Frames()); }
  // Positions in the time format; without from, play starts where the last
  // play ended; without to, it runs to the end.
  MCIERROR Play(std::optional<std::uint64_t> from, std::optional<std::uint64_t> to, bool wait,
                std::function<void()> onNotice);

 private:
  explicit WaveAudioDevice(std::unique_ptr<WaveFile> file);

  std::uint64_t ToFrames(std::uint64_t position) const;
  std::uint64_t FromFrames(std::uint64_t frames) const;

  std::unique_ptr<WaveFile> file_;
  std::shared_ptr<const void> kept_;  // the file's frames in memory, if it read them whole
  std::unique_ptr<AudioOutput> output_;  // after file_: goes first, letting its sound finish
  TimeFormat timeFormat_ = TimeFormat::Milliseconds;
  std::uint64_t nextFrame_ = 0;
  int speed_ = kNormalSpeed;
};
