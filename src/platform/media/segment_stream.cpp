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
      now_(std::move(now)),
      lastFill_(now_()) {}

std::uint64_t SegmentStream::PositionNow() const {
  const double seconds = std::chrono::duration<double>(now_() - lastFill_).count();
  return lastFillStart_ + static_cast<std::uint64_t>(seconds * format_.rate) * format_.BytesPerFrame();
}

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
  const std::optional<std::uint64_t> lead = std::exchange(noticeLead_, std::nullopt);
  if (queue_.empty() && lead) {
    const std::uint64_t start = PositionNow() + *lead;
    if (start > handedOut_)
      segment.samples.insert(segment.samples.begin(), std::min(start - handedOut_, *lead), silence_);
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
      const std::uint64_t position = PositionNow();
      const std::uint64_t end = ends.at(id);
      noticeLead_ = end > position ? end - position : 0;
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
  changed_.wait_for(lock, length + kStallAllowance, [&] { return lastFinished_ >= id; });
}

void SegmentStream::Fill(std::span<std::uint8_t> out) {
  std::vector<std::function<void()>> due;
  {
    std::scoped_lock lock(mutex_);
    lastFill_ = now_();
    lastFillStart_ = handedOut_;
    const bool hadSound = !queue_.empty();
    const std::map<std::uint64_t, std::uint64_t> ends = QueuedEnds();
    const MixEvents events = MixInto(queue_, out, silence_);
    handedOut_ += out.size();
    due = TakeNotices(events.noticed, ends);
    if (!events.finished.empty()) lastFinished_ = events.finished.back();
    tailInFlight_ = hadSound && queue_.empty();
  }
  changed_.notify_all();
  Run(due);
}

void SegmentStream::Drain() {
  std::unique_lock lock(mutex_);
  TrimQueue(queue_, bufferBytes_);
  notices_.clear();
  noticeLead_.reset();
  changed_.wait_for(lock, kStallAllowance, [&] { return queue_.empty() && !tailInFlight_; });
}
