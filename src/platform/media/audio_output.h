// Where a device's sound goes: the user's sound server, the sound card, a
// silent clock, a wave file (the renderer), or the test fake. The device
// decodes; an output only queues and plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

enum class SampleType { U8, S16, S32, F32 };

struct AudioFormat {
  SampleType type;
  int rate;
  int channels;

  std::size_t BytesPerFrame() const;
  std::uint8_t SilenceByte() const { return type == SampleType::U8 ? 0x80 : 0x00; }
};

// Frames per device buffer; small, so the notice before a play's last buffer
// comes late enough to keep a narration's pace and early enough to join.
inline constexpr int kDeviceBufferFrames = 256;

struct SoundSegment {
  std::string file;
  std::uint64_t fromByte;  // in the file's own format, for the test fake
  std::uint64_t toByte;
  std::vector<std::uint8_t> samples;  // in the output's format
  std::function<void()> onNotice;     // may be empty; runs on any thread
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;  // lets at most one buffer of queued sound finish, drops the rest
  // Plays after whatever is queued; onNotice runs once the segment's
  // remaining samples fit within one device buffer.
  virtual void Queue(SoundSegment segment) = 0;
  // As Queue, and returns once the segment has been played.
  virtual void QueueAndWait(SoundSegment segment) = 0;
  // A segment this output is done with, for the next play to fill in: its
  // file name and samples keep their room, which spares allocations at each
  // play where sound is taken as fast as it comes. Empty when there is none.
  virtual SoundSegment TakeSpent() { return {}; }
  // For an output that only passes sound on (the recorder): queues samples
  // (in the output's format) as Queue would a segment holding a copy of
  // them, holding on to keeper, which keeps them in memory, for as long as
  // it needs them; takes onNotice and returns true. The others return false
  // and take nothing: they want a segment.
  virtual bool QueueKept(std::span<const std::uint8_t> /*samples*/, const std::shared_ptr<const void>& /*keeper*/,
                         std::function<void()>& /*onNotice*/) {
    return false;
  }
};

// What stands in for the sound devices while it is installed: the test fake
// (fake_audio_output.h) or the renderer's recorder (wave_file_recorder.h),
// each installed for as long as it lives, one at a time.
class AudioOutputOverride {
 public:
  virtual std::unique_ptr<AudioOutput> OpenOutput(const AudioFormat& format) = 0;

 protected:
  ~AudioOutputOverride() = default;
};

// Installs stand_in; null removes it. It stays the caller's.
void SetAudioOutputOverride(AudioOutputOverride* stand_in);

// The override while one is installed, else the silent output when the
// environment has SPEAK_SOUND_OUTPUT=silent, else the sound server, else
// the sound card, else a silent output that keeps real time (and then says
// so). Returns within about a second, whatever the server or card does.
std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioFormat& format);

// Called on the thread that opens a device, each time one opens on the
// silent output because neither a sound server nor a sound card answered
// (the media layer itself tells standard error once per run).
using NoSoundOutputSink = std::function<void()>;
void SetNoSoundOutputSink(NoSoundOutputSink sink);
