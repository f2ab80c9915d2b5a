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
#include <span>

#include "platform/media/audio_output.h"
#include "platform/media/segment_mixer.h"

class SegmentStream {
 public:
  SegmentStream(const AudioFormat& format, int bufferFrames);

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
  std::vector<std::function<void()>> TakeNotices(const std::vector<std::uint64_t>& ids);

  const AudioFormat format_;
  const std::size_t bufferBytes_;
  const std::uint8_t silence_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QueuedSegment> queue_;
  std::map<std::uint64_t, std::function<void()>> notices_;
  std::uint64_t nextId_ = 1;
  std::uint64_t lastFinished_ = 0;
  bool tailInFlight_ = false;  // the last buffer filled held the queue's last bytes
};
