/*
 * Records plays instead of sounding them. Each opened port appends its segments to one list, which
 * it shares with the fake under a mutex, and the test walks that list, completing the oldest
 * pending entry at each call. Notices run outside the mutex, so one may queue the next play at
 * once.
 */
#include "platform/media/fake_audio_output.h"

#include <algorithm>
#include <functional>
#include <mutex>

struct FakeAudioOutput::State {
  struct Entry {
    Segment segment;
    // Tells whose entry this is; it is compared, not dereferenced.
    const void* port;
    std::function<void()> onNotice;
  };
  mutable std::mutex mutex;
  std::vector<Entry> entries;
};

namespace {

class FakeOutputPort final : public AudioOutput {
 public:
  explicit FakeOutputPort(std::shared_ptr<FakeAudioOutput::State> state) : state_(std::move(state)) {}

  // Takes this port's entries out of the pending ones without completing them, and drops their
  // notices, so none runs for a closed output.
  ~FakeOutputPort() override {
    std::scoped_lock lock(state_->mutex);
    for (auto& entry : state_->entries) {
      if (entry.port == this) {
        entry.port = nullptr;
        entry.onNotice = nullptr;
      }
    }
  }

  void Queue(SoundSegment segment) override { Record(std::move(segment), false); }

  void QueueAndWait(SoundSegment segment) override {
    // Taken out before the segment is moved on, as Record keeps no notice for a completed play.
    auto notice = std::move(segment.onNotice);
    Record(std::move(segment), true);
    if (notice) notice();
  }

 private:
  void Record(SoundSegment&& segment, bool completed) {
    std::scoped_lock lock(state_->mutex);
    state_->entries.push_back({{segment.file, segment.fromByte, segment.toByte, completed},
                               completed ? nullptr : this,
                               completed ? nullptr : std::move(segment.onNotice)});
  }

  std::shared_ptr<FakeAudioOutput::State> state_;
};

bool IsPending(const FakeAudioOutput::State::Entry& entry) {
  return !entry.segment.completed && entry.port != nullptr;
}

}  // namespace

FakeAudioOutput::FakeAudioOutput() : state_(std::make_shared<State>()) { SetAudioOutputOverride(this); }

FakeAudioOutput::~FakeAudioOutput() { SetAudioOutputOverride(nullptr); }

std::unique_ptr<AudioOutput> FakeAudioOutput::OpenOutput(const AudioFormat& /*format*/) {
  return std::make_unique<FakeOutputPort>(state_);
}

std::vector<FakeAudioOutput::Segment> FakeAudioOutput::Segments() const {
  std::scoped_lock lock(state_->mutex);
  std::vector<Segment> segments;
  for (const auto& entry : state_->entries) segments.push_back(entry.segment);
  return segments;
}

std::size_t FakeAudioOutput::PendingCount() const {
  std::scoped_lock lock(state_->mutex);
  return static_cast<std::size_t>(std::count_if(state_->entries.begin(), state_->entries.end(), IsPending));
}

bool FakeAudioOutput::CompleteNext() {
  std::function<void()> notice;
  {
    std::scoped_lock lock(state_->mutex);
    auto it = std::find_if(state_->entries.begin(), state_->entries.end(), IsPending);
    if (it == state_->entries.end()) return false;
    it->segment.completed = true;
    // Moved out under the lock and run after it: a notice that queues a segment takes the same
    // mutex, which is not recursive.
    notice = std::move(it->onNotice);
  }
  if (notice) notice();
  return true;
}
