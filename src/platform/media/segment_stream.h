// The queue a real-time output plays from: the caller's thread queues, the
// device's thread fills buffers, and notices run outside the lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>

#include "platform/media/audio_output.h"
#include "platform/media/segment_mixer.h"

class SegmentStream {
 public:
  using Clock = std::chrono::steady_clock;

  // now: the clock that times a play queued after the stream ran dry.
  SegmentStream(const AudioFormat& format, int bufferFrames, std::function<Clock::time_point()> now = &Clock::now);

  std::size_t BufferBytes() const { return bufferBytes_; }
  std::uint8_t Silence() const { return silence_; }

  void Queue(SoundSegment segment);
  // Returns once the segment's last byte has been handed out, or when the
  // device has stalled for a second past the sound's length.
  void QueueAndWait(SoundSegment segment);
  // From the device's thread: the next buffer.
  void Fill(std::span<std::uint8_t> out);
  // Keeps one buffer of what is queued, forgets every notice not yet run,
  // and returns once that buffer has gone to the device (or after a second).
  void Drain();

 private:
  std::uint64_t Enqueue(SoundSegment&& segment, std::vector<std::function<void()>>& due);
  // Runs nothing: hands the callbacks of ids back, and remembers when the
  // last of them was noticed and where its segment ends (ends: absolute
  // end positions).
  std::vector<std::function<void()>> TakeNotices(const std::vector<std::uint64_t>& ids,
                                                 const std::map<std::uint64_t, std::uint64_t>& ends);
  // Where each queued segment ends, as a position in the stream.
  std::map<std::uint64_t, std::uint64_t> QueuedEnds() const;

  const AudioFormat format_;
  const std::size_t bufferBytes_;
  const std::uint8_t silence_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QueuedSegment> queue_;
  std::map<std::uint64_t, std::function<void()>> notices_;
  std::uint64_t nextId_ = 1;
  std::uint64_t lastFinished_ = 0;
  bool tailInFlight_ = false;  // the last buffer filled held the queue's last bytes
  std::uint64_t handedOut_ = 0;  // bytes handed to the device so far
  // A notice runs a buffer or two before its segment's end is heard, so a
  // silence the caller times from it would come out that much short. A
  // play queued once the stream has run dry therefore starts as long after
  // the noticed segment's end as it was queued after the notice. Plays
  // queued before the end still join with nothing between.
  struct Noticed {
    Clock::time_point at;
    std::uint64_t end;  // the segment's end, as a position in the stream
  };
  std::optional<Noticed> lastNotice_;  // until the next play is queued
};
