/*
 * Plays to no device: a thread takes the place of a device's callback and pulls a buffer from the
 * SegmentStream once per buffer period, dropping what it gets. Plays therefore finish, and their
 * notices run, at the pace of real sound.
 */
#include "platform/media/silent_audio_output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/segment_stream.h"
#include "platform/system/start_thread.h"

namespace {

class SilentAudioOutput final : public AudioOutput {
 public:
  explicit SilentAudioOutput(const AudioFormat& format)
      : stream_(format, kDeviceBufferFrames),
        period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(double{kDeviceBufferFrames} / format.rate))),
        clock_(StartThread([this] { Run(); })) {}

  ~SilentAudioOutput() override {
    // Drain needs the clock thread still filling, as nothing else empties the queue; stopping
    // first would leave it to wait out its time limit.
    stream_.Drain();
    {
      std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_all();
    clock_.join();
  }

  void Queue(SoundSegment segment) override { stream_.Queue(std::move(segment)); }
  void QueueAndWait(SoundSegment segment) override { stream_.QueueAndWait(std::move(segment)); }

 private:
  // Consumes one buffer per buffer period, on a fixed schedule so no drift builds up.
  void Run() {
    std::vector<std::uint8_t> buffer(stream_.BufferBytes());
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      stream_.Fill(buffer);
      lock.lock();
      // After a slow Fill this moment has already passed, so the wait returns at once and the
      // schedule is caught up.
      next += period_;
      stop_.wait_until(lock, next, [this] { return stopping_; });
    }
  }

  SegmentStream stream_;
  const std::chrono::steady_clock::duration period_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread clock_;  // last: starts once everything it uses exists
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSilentAudioOutput(const AudioFormat& format) {
  return std::make_unique<SilentAudioOutput>(format);
}
