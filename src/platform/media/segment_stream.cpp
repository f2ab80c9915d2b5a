/*
 * Feeds a device from a queue of sounds and hands back callbacks shortly before a sound ends.
 * Enqueue and Fill change the queue under one mutex and only collect the callbacks that fall due;
 * Run calls them once the lock is released, so a callback can queue the next sound without
 * deadlock. Positions are bytes counted from the stream's start, padding included.
 */
#include "platform/media/segment_stream.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::chrono::seconds kStallAllowance{1};

void Run(const std::vector<std::function<void()>>& notices) {
  for (const auto& notice : notices) notice();
}

}  // namespace

SegmentStream::SegmentStream(const AudioFormat& format, int bufferFrames, std::function<Clock::time_point()> now)
    : format_(format),
      bufferBytes_(format.BytesPerFrame() * static_cast<std::size_t>(bufferFrames)),
      silence_(format.SilenceByte()),
      now_(std::move(now)) {}

std::map<std::uint64_t, std::uint64_t> SegmentStream::QueuedEnds() const {
  std::map<std::uint64_t, std::uint64_t> ends;
  std::uint64_t end = handedOut_;
  for (const QueuedSegment& segment : queue_) {
    end += segment.samples.size() - segment.handedOut;
    ends[segment.id] = end;
  }
  return ends;
}

std::uint64_t SegmentStream::Enqueue(SoundSegment&& segment,
                                     std::vector<std::function<void()>>& due) {
  const std::uint64_t id = nextId_++;
  // Used up by the next play, even one that joins a queue still playing, so a notice delays one
  // play at most. This comes before TakeNotices below, which may record a notice for this very
  // play.
  const std::optional<Noticed> noticed = std::exchange(lastNotice_, std::nullopt);
  if (queue_.empty() && noticed) {
    // Counted from the noticed play's end in the stream, not from where the
    // device is now: a device whose fills run behind real time has handed
    // out less since the notice than time has passed, and the pause came
    // out short by that lag. At most a second more than the device has
    // handed out, for a device that has stopped.
    const auto since = std::chrono::duration<double>(now_() - noticed->at).count();
    // At 48000 frames a second and 4 bytes a frame, a play queued 0.5 s after a notice whose
    // segment ends at 40000 starts at 40000 + 24000 * 4 = 136000. With 100000 bytes handed out,
    // 36000 bytes of silence go in front.
    const std::uint64_t start =
        noticed->end + static_cast<std::uint64_t>(since * format_.rate) * format_.BytesPerFrame();
    const std::uint64_t most = static_cast<std::uint64_t>(format_.rate) * format_.BytesPerFrame();
    if (start > handedOut_)
      segment.samples.insert(segment.samples.begin(), std::min(start - handedOut_, most), silence_);
  }
  if (segment.onNotice) notices_.emplace(id, std::move(segment.onNotice));
  queue_.push_back(QueuedSegment{id, std::move(segment.samples)});
  std::vector<std::uint64_t> ids;
  CollectDueNotices(queue_, bufferBytes_, ids);
  due = TakeNotices(ids, QueuedEnds());
  return id;
}

std::vector<std::function<void()>> SegmentStream::TakeNotices(
    const std::vector<std::uint64_t>& ids, const std::map<std::uint64_t, std::uint64_t>& ends) {
  std::vector<std::function<void()>> taken;
  for (const std::uint64_t id : ids) {
    if (auto it = notices_.find(id); it != notices_.end()) {
      taken.push_back(std::move(it->second));
      notices_.erase(it);
      lastNotice_ = Noticed{now_(), ends.at(id)};
    }
  }
  return taken;
}

void SegmentStream::Queue(SoundSegment segment) {
  std::vector<std::function<void()>> due;
  {
    std::scoped_lock lock(mutex_);
    Enqueue(std::move(segment), due);
  }
  Run(due);
}

void SegmentStream::QueueAndWait(SoundSegment segment) {
  const auto length = std::chrono::milliseconds(
      segment.samples.size() * 1000 / (format_.BytesPerFrame() * static_cast<std::size_t>(format_.rate)));
  std::vector<std::function<void()>> due;
  std::unique_lock lock(mutex_);
  const std::uint64_t id = Enqueue(std::move(segment), due);
  lock.unlock();
  Run(due);
  lock.lock();
  // Ids rise and the queue is first in, first out, so a later id finished means this one has too.
  // The test also catches a finish that came while the lock was open.
  changed_.wait_for(lock, length + kStallAllowance, [&] { return lastFinished_ >= id; });
}

void SegmentStream::Fill(std::span<std::uint8_t> out) {
  std::vector<std::function<void()>> due;
  {
    std::scoped_lock lock(mutex_);
    const bool hadSound = !queue_.empty();
    // Read before MixInto pops finished segments and before handedOut_ moves; otherwise ends.at in
    // TakeNotices would throw for a segment that ends in this buffer.
    const std::map<std::uint64_t, std::uint64_t> ends = QueuedEnds();
    const MixEvents events = MixInto(queue_, out, silence_);
    handedOut_ += out.size();
    due = TakeNotices(events.noticed, ends);
    if (!events.finished.empty()) lastFinished_ = events.finished.back();
    // Cleared by the next Fill if that still finds the queue empty: the device asking again is
    // what tells Drain that the last buffer was taken.
    tailInFlight_ = hadSound && queue_.empty();
  }
  changed_.notify_all();
  Run(due);
}

void SegmentStream::Drain() {
  std::unique_lock lock(mutex_);
  TrimQueue(queue_, bufferBytes_);
  notices_.clear();
  lastNotice_.reset();
  changed_.wait_for(lock, kStallAllowance, [&] { return queue_.empty() && !tailInFlight_; });
}
