// The renderer's output: while a recorder lives it is the output override
// (audio_output.h), so every device opened writes its sound into one sound
// file instead of playing it. Installed as the tick
// source, it is also the program's clock: the recording's own time.
//
// Each play is written as soon as it is queued, back to back with the one
// before. Its completion notice is held until the message loop has nothing
// else to do, as a real device lets the loop paint while a sound plays. The
// pause wait is the only other thing that moves the clock: each run of waits
// between two plays becomes silence of its total length, rounded up to a
// whole frame once, so a 300 ms pause at 11025 Hz is exactly 3308 frames
// however it is waited out. Used on the GUI thread only; the sound is
// handed to the file on a thread of its own, in pieces of a megabyte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/audio_output.h"
#include "platform/media/sound_file_type.h"
#include "platform/system/tick_count.h"

// A recording's format, copied from a wave file the device can play.
struct RecordingFormat {
  int fileFormat;          // libsndfile's container and encoding code
  AudioFormat output;      // what the device hands to its output
  std::size_t blockAlign;  // bytes of one frame as the file stores it
};

// The most sound a plain wave file holds beside its header; past it the
// recording is RF64.
inline constexpr std::uint64_t kPlainWaveSoundMax = 0xFFFFFFFFull - 4096;

// Null unless path is a wave file the waveaudio device would open.
std::optional<RecordingFormat> RecordingFormatOf(const std::string& path);

class WaveFileRecorder final : public TickSource, private AudioOutputOverride {
 public:
  // Null, with the reason in error, when nothing can be written to fd, which
  // stays the caller's. The samples keep the voice bank's format as far as
  // the file type holds it. For a wave file, soundBytesAtMost bounds the
  // sound to come: past kPlainWaveSoundMax the file is RF64, which stays a
  // plain wave file if the sound turns out to fit after all; below it the
  // file is the plain wave file, and sound past its limit is a failure.
  static std::unique_ptr<WaveFileRecorder> Create(int fd, const RecordingFormat& format, SoundFileType type,
                                                  std::uint64_t soundBytesAtMost, std::string& error);
  ~WaveFileRecorder() override;
  WaveFileRecorder(const WaveFileRecorder&) = delete;
  WaveFileRecorder& operator=(const WaveFileRecorder&) = delete;

  // Milliseconds: a start well above 0, plus the length of the frames
  // played, plus the milliseconds waited.
  DWORD Now() override;
  void Wait(DWORD ms) override;

  // Completes the file; false, with the reason in error, if anything could
  // not be written.
  bool Close(std::string& error);

  struct State;  // private to the media layer

 private:
  explicit WaveFileRecorder(std::unique_ptr<State> state);
  std::unique_ptr<AudioOutput> OpenOutput(const AudioFormat& format) override;

  std::unique_ptr<State> state_;
};

// While a recorder lives: it takes sound as fast as it comes, so a device
// reads its file once, whole, instead of a seek and a read per play.
bool RecorderReadsWhole();

// Runs the living recorder's oldest held notice; false when none is held.
bool ReleaseRecordedNotice();
