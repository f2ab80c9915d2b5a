// The tests' sound output: while one lives it is the output override
// (audio_output.h), so every device opened plays into it instead of a sound
// device. It records every segment and completes a play only when told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_output.h"

class FakeAudioOutput final : private AudioOutputOverride {
 public:
  // A play: the path the device opened (a bare name as found), and its
  // range in bytes of sound data in the file's own format.
  struct Segment {
    std::string file;
    std::uint64_t fromByte;
    std::uint64_t toByte;
    bool completed;
  };

  FakeAudioOutput();
  ~FakeAudioOutput();
  FakeAudioOutput(const FakeAudioOutput&) = delete;
  FakeAudioOutput& operator=(const FakeAudioOutput&) = delete;

  // Every segment queued, in order. "play ... wait" segments are completed at
  // once; a close drops its device's pending segments, which stay uncompleted.
  std::vector<Segment> Segments() const;
  std::size_t PendingCount() const;
  // The oldest pending segment has been fully handed to the output: its
  // notice, if one was asked for, is posted. False if none is pending.
  bool CompleteNext();

  struct State;

 private:
  std::unique_ptr<AudioOutput> OpenOutput(const AudioFormat& format) override;

  // Shared with the outputs opened, which may outlive the fake.
  std::shared_ptr<State> state_;
};
