// Each play is handed to the server whole, at the stream position where it
// is to be heard, and its notice is posted from a timer on the connection's
// loop (the GUI thread's) when the play position (the server's timing,
// asked for with each request for sound and carried on by the clock) says
// one device period and the sink's latency of it, or at least 100 ms, is
// left. Between plays
// the stream is kept fed with four seconds of silence, written when the
// server asks for more (every two seconds), and a play overwrites the silence
// where it begins: a stream that ran dry would be heard as whatever the
// server fills holes with, which is not silence for unsigned samples on
// every server.
#include "platform/media/pulse_audio_output.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/media/notice_poster.h"
#include "platform/media/pulse_connection.h"
#include "platform/media/silent_audio_output.h"
#include "platform/media/stream_placement.h"
#include "platform/system/tick_count.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The server asks for more (and is asked for its timing) when two seconds
// have been played: few wake-ups on either side. It asks the sink for the target
// less two requests as its latency, so the target is kept just above that:
// at twice the request size the sink would run at its minimum latency,
// where the server works hardest.
constexpr pa_usec_t kRequestUsec = 2'000'000;
constexpr pa_usec_t kSinkLatencyUsec = 40'000;
constexpr pa_usec_t kTargetUsec = 2 * kRequestUsec + kSinkLatencyUsec;
// A notice, and a play queued from it, get this much time on top of one period.
constexpr int kMarginFrames = kDeviceBufferFrames / 4;
// A notice comes at least this long before its play's end, however short the
// sink's latency: a window kept waiting by a busy machine still queues the
// next play before the server needs it. A third of a syllable: the ticker
// keeps pace with the voice.
constexpr pa_usec_t kLeastNoticeLeadUsec = 100'000;
// A new stream's first play starts this far ahead, so a server still
// settling the stream under load never drops its head.
constexpr int kLeadInFrames = 2 * kDeviceBufferFrames;
// A play whose notice is this late by the wall clock, or a server that has
// not answered a question for this long, has stopped: the stream is given
// up and later plays go to a silent output.
constexpr auto kStallAllowance = std::chrono::seconds(1);
// Close waits for the end of a noticed play, looking this often, and at most
// this much longer than it should take.
constexpr auto kClosePoll = std::chrono::milliseconds(5);
constexpr auto kCloseAllowance = std::chrono::milliseconds(100);
// Sink latency believed at most; beyond it the server's figure is not sound.
constexpr pa_usec_t kMaxSinkLatencyUsec = 500'000;

pa_sample_format_t PulseFormat(SampleType type) {
  switch (type) {
    case SampleType::U8: return PA_SAMPLE_U8;
    case SampleType::S16: return PA_SAMPLE_S16NE;
    case SampleType::S32: return PA_SAMPLE_S32NE;
    case SampleType::F32: return PA_SAMPLE_FLOAT32NE;
  }
  return PA_SAMPLE_INVALID;
}

class PulseAudioOutput final : public AudioOutput {
 public:
  PulseAudioOutput(const AudioFormat& format, PulseConnection& connection)
      : format_(format),
        frameBytes_(format.BytesPerFrame()),
        periodBytes_(frameBytes_ * kDeviceBufferFrames),
        connection_(connection) {}

  ~PulseAudioOutput() override {
    // No notice runs once closing begins.
    if (noticeTimer_ != nullptr) connection_.Api()->time_free(noticeTimer_);
    if (opened_) LetNoticedSoundFinish();
    // Its reply must not find this output gone.
    if (asked_ != nullptr) {
      pa_operation_cancel(asked_);
      pa_operation_unref(asked_);
    }
    if (stream_ != nullptr) {
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
    if (context_ != nullptr) pa_context_unref(context_);
    connection_.Pump();
  }

  bool Open(pa_context* context, Clock::time_point deadline) {
    context_ = pa_context_ref(context);
    noticeTimer_ = pa_context_rttime_new(context_, PA_USEC_INVALID, &PulseAudioOutput::OnNoticeTime, this);
    const pa_sample_spec spec{PulseFormat(format_.type), static_cast<std::uint32_t>(format_.rate),
                              static_cast<std::uint8_t>(format_.channels)};
    if (!pa_sample_spec_valid(&spec)) return false;
    stream_ = pa_stream_new(context_, "Salvoren Speak", &spec, nullptr);
    if (stream_ == nullptr) return false;
    pa_stream_set_write_callback(stream_, &PulseAudioOutput::OnWritable, this);
    const pa_buffer_attr attr{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(ToBytes(kTargetUsec)), 0,
                              static_cast<std::uint32_t>(ToBytes(kRequestUsec)), static_cast<std::uint32_t>(-1)};
    // Corked until silence is queued: an empty new stream plays what the
    // server fills holes with.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) return false;
    bool ready = false;
    connection_.WaitUntil(deadline, [&] {
      const pa_stream_state_t state = pa_stream_get_state(stream_);
      ready = state == PA_STREAM_READY;
      return ready || !PA_STREAM_IS_GOOD(state);
    });
    if (!ready) return false;
    // The server's first request may have been met already.
    const std::uint64_t target = ToBytes(kTargetUsec);
    if (written_ < target) FillSilence(target - written_);
    asked_ = pa_stream_cork(stream_, 0, &PulseAudioOutput::OnStarted, this);
    askedAt_ = Clock::now();
    opened_ = connection_.WaitUntil(deadline, [&] { return timed_.has_value(); });
    return opened_;
  }

  void Queue(SoundSegment segment) override {
    if (AudioOutput* silent = SilentIfStuck()) return silent->Queue(std::move(segment));
    Enqueue(segment, nullptr);
    connection_.Pump();
    spent_ = std::move(segment);
  }

  SoundSegment TakeSpent() override { return std::exchange(spent_, SoundSegment{}); }

  void QueueAndWait(SoundSegment segment) override {
    if (AudioOutput* silent = SilentIfStuck()) return silent->QueueAndWait(std::move(segment));
    const auto length = microseconds(pa_bytes_to_usec(segment.samples.size(), &Spec()));
    // Shared: a notice given up waiting for may still run later.
    auto played = std::make_shared<bool>(false);
    Enqueue(segment, [played] { *played = true; });
    // The loop that runs the notice is this thread's, held here.
    connection_.WaitUntil(Clock::now() + length + kStallAllowance, [&] { return *played; });
  }

 private:
  struct Notice {
    Clock::time_point latest;
    std::function<void()> run;
    bool leads;  // a play's notice, from which the next play is timed; else the end of a waiting play
  };

  const pa_sample_spec& Spec() const { return *pa_stream_get_sample_spec(stream_); }
  std::uint64_t Frames(std::uint64_t bytes) const { return bytes / frameBytes_ * frameBytes_; }
  std::uint64_t ToBytes(pa_usec_t usec) const {
    return Frames(usec * static_cast<std::uint64_t>(format_.rate) / 1'000'000 * frameBytes_);
  }
  Clock::duration ToDuration(std::uint64_t bytes) const {
    return microseconds(bytes / frameBytes_ * 1'000'000 / static_cast<std::uint64_t>(format_.rate));
  }

  // The play position, carried on by the clock from the server's last
  // timing (asked for with each request for sound, not polled); never back.
  std::uint64_t Heard() {
    if (timed_) heard_ = std::max(heard_, ServerHeard());
    return heard_;
  }

  // The server's last answer alone carried on by the clock: unlike Heard(),
  // behind an earlier estimate when the server has fallen behind the clock.
  std::uint64_t ServerHeard() const {
    if (!timed_) return 0;
    const auto since = std::chrono::duration_cast<microseconds>(Clock::now() - *timed_).count();
    return timedAt_ + ToBytes(static_cast<pa_usec_t>(since));
  }

  // What the server may already have taken beyond the heard position.
  std::uint64_t ReadAhead() const {
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    const pa_usec_t latency = timing != nullptr ? std::min(timing->sink_usec, kMaxSinkLatencyUsec) : 0;
    return ToBytes(latency) + frameBytes_ * kMarginFrames;
  }

  // How far before a play's end its notice is posted: the next play then
  // has at least a whole period to be queued before the server needs it.
  std::uint64_t NoticeLead() const { return std::max(ReadAhead() + periodBytes_, ToBytes(kLeastNoticeLeadUsec)); }

  // Writes size bytes at index: silenceBefore bytes of silence, the play,
  // then silence to the end; into libpulse's own blocks, so the play is
  // copied once and the silence needs no buffer of its own. Seeks relative
  // to the write index: the server counts what an absolute seek moves back
  // over as missing and asks for it at once, a request (and a wake-up of
  // the program) for every play.
  void WriteAt(std::uint64_t index, std::size_t silenceBefore, std::span<const std::uint8_t> play, std::size_t size) {
    if (size == 0) return;
    auto offset = static_cast<std::int64_t>(index) - static_cast<std::int64_t>(written_);
    written_ = index + size;
    for (std::size_t done = 0; done < size;) {
      void* data = nullptr;
      std::size_t room = size - done;
      if (pa_stream_begin_write(stream_, &data, &room) < 0 || data == nullptr) return;
      room = Frames(std::min(room, size - done));
      if (room == 0) {
        pa_stream_cancel_write(stream_);
        return;
      }
      auto* to = static_cast<std::uint8_t*>(data);
      for (std::size_t at = done; at < done + room;) {
        const bool inPlay = at >= silenceBefore && at - silenceBefore < play.size();
        const std::size_t runEnd =
            inPlay ? silenceBefore + play.size() : at < silenceBefore ? silenceBefore : size;
        const std::size_t run = std::min(runEnd, done + room) - at;
        if (inPlay) {
          std::memcpy(to + (at - done), play.data() + (at - silenceBefore), run);
        } else {
          std::memset(to + (at - done), format_.SilenceByte(), run);
        }
        at += run;
      }
      pa_stream_write(stream_, data, room, nullptr, offset, PA_SEEK_RELATIVE);
      offset = 0;
      done += room;
    }
  }

  void FillSilence(std::size_t bytes) {
    // Nothing behind the heard position is played any more.
    WriteAt(std::max(written_, Frames(Heard())), 0, {}, Frames(bytes));
  }

  void Enqueue(SoundSegment& segment, std::function<void()> onPlayed) {
    const std::uint64_t heard = Heard();
    std::uint64_t earliest = heard + ReadAhead();
    if (soundEnd_ == 0) earliest += frameBytes_ * kLeadInFrames;
    const std::optional<Clock::time_point> noticed = std::exchange(lastNotice_, std::nullopt);
    const std::optional<std::uint64_t> sinceNotice =
        noticed ? std::optional(ToBytes(static_cast<pa_usec_t>(
                      std::chrono::duration_cast<microseconds>(
                          QueuedAfterNotice(*noticed, LastMciNotifyDelivered(), LastSleepDueOnThisThread(), Clock::now()))
                          .count())))
                : std::nullopt;
    const std::uint64_t start = Frames(PlayStart(earliest, soundEnd_, sinceNotice));
    // Silence up to the play where nothing is queued yet; nothing behind the
    // heard position is played any more.
    const std::uint64_t from = start > written_ ? std::max(written_, Frames(heard)) : start;
    soundEnd_ = start + segment.samples.size();
    const std::uint64_t lead = NoticeLead();
    const auto now = Clock::now();
    if (segment.onNotice) {
      const std::uint64_t due = soundEnd_ > lead ? soundEnd_ - lead : 0;
      notices_.emplace(due, Notice{now + ToDuration(due > heard ? due - heard : 0) + kStallAllowance,
                                   std::move(segment.onNotice), true});
    }
    if (onPlayed) {
      notices_.emplace(soundEnd_, Notice{now + ToDuration(soundEnd_ - heard) + kStallAllowance,
                                         std::move(onPlayed), false});
    }
    ArmTimer();
    // The silence queued after the play is written again with it, in one
    // write, leaving the write index where it was.
    WriteAt(from, start - from, segment.samples, std::max(written_, soundEnd_) - from);
  }

  // Where the timer rings: runs the notices due by the play position, or
  // given up waiting for; then sets the timer for the next.
  void RunDueNotices() {
    std::vector<std::function<void()>> due;
    const std::uint64_t heard = Heard();
    const auto now = Clock::now();
    // A server slow to ask for sound is asked for its timing; one that
    // does not answer has stopped.
    if (timed_ && now - *timed_ > microseconds(kRequestUsec + kRequestUsec / 4)) AskTiming();
    if (asked_ != nullptr && now - askedAt_ > kStallAllowance) stuck_ = true;
    while (!notices_.empty()) {
      auto first = notices_.begin();
      if (heard < first->first) {
        if (now < first->second.latest) break;
        stuck_ = true;
      }
      if (first->second.leads) lastNotice_ = now;
      due.push_back(std::move(first->second.run));
      notices_.erase(first);
    }
    ArmTimer();
    // Posted from here: no hand-off to the notice thread.
    PostMciNotifiesHere([&] {
      for (const auto& run : due) run();
    });
  }

  void ArmTimer() {
    if (notices_.empty()) return;
    const auto& [due, notice] = *notices_.begin();
    const std::uint64_t heard = Heard();
    auto wait = ToDuration(due > heard ? due - heard : 0);
    // Never less than a millisecond: a play position that has stopped moving
    // must not spin the loop until the notice is given up.
    const auto now = Clock::now();
    wait = std::max<Clock::duration>(std::min(wait, notice.latest - now), std::chrono::milliseconds(1));
    pa_context_rttime_restart(context_, noticeTimer_,
                              pa_rtclock_now() + static_cast<pa_usec_t>(std::chrono::ceil<microseconds>(wait).count()));
  }

  // Close: a play whose notice has come is heard to its end (at most a
  // notice's lead: a period and the sink's latency); the rest is dropped.
  // Its end counts as heard only once the server's own answer says so,
  // asked when the clock says it: closed on the clock alone, the stream lost
  // the last milliseconds of its sound whenever the server ran behind it.
  // And a period more: the server may count as played what its sink has
  // yet to take (PipeWire's says its sink has no latency), and a server
  // catching up with the clock lost the end of the sound so.
  void LetNoticedSoundFinish() {
    notices_.clear();
    const std::uint64_t heard = Heard();
    const std::uint64_t stop = std::min(soundEnd_, heard + NoticeLead()) + periodBytes_;
    const auto deadline = Clock::now() + ToDuration(stop > heard ? stop - heard : 0) + kCloseAllowance;
    const auto heardToTheEnd = [&] { return timedAt_ >= stop; };
    while (!heardToTheEnd()) {
      if (ServerHeard() >= stop) AskTiming();
      const auto now = Clock::now();
      if (now >= deadline) return;
      connection_.WaitUntil(std::min(deadline, now + kClosePoll), heardToTheEnd);
    }
  }

  AudioOutput* SilentIfStuck() {
    if (!stuck_) return nullptr;
    if (!silent_) silent_ = OpenSilentAudioOutput(format_);
    return silent_.get();
  }

  // The server's timing, asked for while the loop is awake anyway: what
  // the play position is carried on from until the next request.
  void AskTiming() {
    if (asked_ != nullptr) return;
    asked_ = pa_stream_update_timing_info(stream_, &PulseAudioOutput::OnTiming, this);
    askedAt_ = Clock::now();
  }
  void Answered() {
    if (asked_ != nullptr) pa_operation_unref(std::exchange(asked_, nullptr));
  }

  static void OnWritable(pa_stream*, std::size_t bytes, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    output->FillSilence(bytes);
    // Once started: the start itself asks first.
    if (output->timed_) output->AskTiming();
  }
  static void OnNoticeTime(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
    static_cast<PulseAudioOutput*>(self)->RunDueNotices();
  }
  static void OnStarted(pa_stream*, int, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    output->Answered();
    output->AskTiming();
  }
  static void OnTiming(pa_stream*, int success, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    output->Answered();
    pa_usec_t usec = 0;
    if (!success || pa_stream_get_time(output->stream_, &usec) != 0) return;
    output->timedAt_ = output->ToBytes(usec);
    output->timed_ = Clock::now();
  }

  const AudioFormat format_;
  const std::size_t frameBytes_;
  const std::size_t periodBytes_;
  PulseConnection& connection_;
  bool opened_ = false;
  std::unique_ptr<AudioOutput> silent_;  // where plays go once the server is stuck
  SoundSegment spent_;
  bool stuck_ = false;
  pa_context* context_ = nullptr;
  pa_time_event* noticeTimer_ = nullptr;  // rings RunDueNotices
  pa_stream* stream_ = nullptr;
  pa_operation* asked_ = nullptr;           // the server's answer still awaited, if any
  Clock::time_point askedAt_;
  std::optional<Clock::time_point> timed_;  // when the server's timing last came
  std::uint64_t timedAt_ = 0;               // the play position it gave
  std::uint64_t heard_ = 0;
  std::uint64_t written_ = 0;   // the server's write index
  std::uint64_t soundEnd_ = 0;  // end of the last play
  std::optional<Clock::time_point> lastNotice_;  // when the last play's notice ran, until a play is queued
  std::multimap<std::uint64_t, Notice> notices_;  // by the position they fall due at
};

}  // namespace

std::unique_ptr<AudioOutput> OpenPulseAudioOutput(const AudioFormat& format, Clock::time_point deadline) {
  PulseConnection* connection = PulseConnection::ForThisThread();
  if (connection == nullptr) return nullptr;
  pa_context* context = connection->Connect(deadline);
  if (context == nullptr) return nullptr;
  auto output = std::make_unique<PulseAudioOutput>(format, *connection);
  if (!output->Open(context, deadline)) return nullptr;
  return output;
}
