#include "platform/media/wave_file_recorder.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/media/notice_poster.h"
#include "platform/media/pending_sound.h"
#include "platform/media/sound_file_sink.h"
#include "platform/media/wave_file.h"
#include "platform/media/wave_stream_header.h"
#include "platform/system/buffer_writer.h"
#include "platform/system/pipe_capacity.h"
#include "platform/system/write_behind.h"

namespace {

// Far from 0, which the reading loop takes for "no pause pending".
constexpr std::uint64_t kClockStartMs = 1'000'000;
constexpr std::size_t kFlushBytes = 1 << 20;
// Pieces of kFlushBytes in hand at once: one being filled, the rest queued
// for the writer's thread, so that the reading runs on while the system is
// slow to take one (write-behind waiting for the disk, a pipe's reader).
constexpr std::size_t kFlushBuffers = 8;
// An encoder is handed at most this many frames a call: libvorbis moves what
// it holds along by each piece, so 1 MiB pieces cost it twice the encoding.
// The first flush goes whole all the same: what libvorbis makes of the first
// samples depends on how they come (a short text's first few hundred decoded
// samples changed when they came in pieces), and one large call costs little.
constexpr std::uint64_t kEncoderPieceFrames = 4096;

// libsndfile's code for a file of type in the bank's sample format. A
// format that holds fewer kinds of sample gets the nearest it holds.
int FileFormatFor(SoundFileType type, const RecordingFormat& bank, bool large) {
  const int subtype = bank.fileFormat & SF_FORMAT_SUBMASK;
  switch (type) {
    case SoundFileType::Wave:
      return large ? (bank.fileFormat & ~SF_FORMAT_TYPEMASK) | SF_FORMAT_RF64 : bank.fileFormat;
    case SoundFileType::WaveStream:
      return SF_FORMAT_RAW | subtype | SF_ENDIAN_LITTLE;
    case SoundFileType::Flac:
      return SF_FORMAT_FLAC | (subtype == SF_FORMAT_PCM_U8   ? SF_FORMAT_PCM_S8
                               : subtype == SF_FORMAT_PCM_16 ? SF_FORMAT_PCM_16
                                                             : SF_FORMAT_PCM_24);
    case SoundFileType::OggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFileType::Mp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

bool WriteStreamHeader(SoundFileSink& sink, const RecordingFormat& bank) {
  const int subtype = bank.fileFormat & SF_FORMAT_SUBMASK;
  const auto header = WaveStreamHeader({bank.output.rate, bank.output.channels, bank.blockAlign,
                                        subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE});
  return sink.Write({reinterpret_cast<const char*>(header.data()), header.size()});
}

// The system's words when a write failed, which say more than the encoder's.
std::string FailureOf(const SoundFileSink& sink, const std::string& encoders) {
  const std::string system = sink.Failure();
  return system.empty() ? encoders : system;
}

// Unsigned 8-bit samples as 16-bit ones, for files that store no unsigned
// bytes; wide is kept from call to call.
sf_count_t WriteU8AsShort(SNDFILE* file, const std::uint8_t* bytes, sf_count_t samples, std::vector<short>& wide) {
  wide.resize(static_cast<std::size_t>(samples));
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<short>((bytes[i] - 128) * 256);
  return sf_write_short(file, wide.data(), samples);
}

// The bytes copied into typed (kept from call to call), which holds them aligned.
template <typename T>
sf_count_t WriteAs(SNDFILE* file, const std::uint8_t* bytes, sf_count_t samples, std::vector<T>& typed,
                   sf_count_t (*write)(SNDFILE*, const T*, sf_count_t)) {
  typed.resize(static_cast<std::size_t>(samples));
  std::memcpy(typed.data(), bytes, typed.size() * sizeof(T));
  return write(file, typed.data(), samples);
}

bool SameFormat(const AudioFormat& a, const AudioFormat& b) {
  return a.type == b.type && a.rate == b.rate && a.channels == b.channels;
}

}  // namespace

struct WaveFileRecorder::State {
  struct HeldNotice {
    const void* port;
    std::function<void()> run;
  };

  AudioFormat format;
  std::unique_ptr<SoundFileSink> sink;  // outlives file
  SNDFILE* file;
  SoundFileType type;
  std::uint64_t soundBytesMax;  // what the file's own header can count
  std::uint64_t fileBlockAlign;
  bool rawBytes;  // the file stores the device's own bytes
  // Raw bytes go out in as few writes as fit: into a pipe, each write at
  // most a quarter of what it holds, so the writer never waits for it to be
  // emptied, and the reader, woken at the end of each write, takes the
  // first quarter while the writer fills the next.
  std::uint64_t rawPieceFrames = UINT64_MAX;
  std::uint64_t writtenFrames = 0;
  std::uint64_t playedFrames = 0;
  std::uint64_t playedMs = 0;  // of playedFrames, rounded down: a pause asks the clock a thousand times
  std::uint64_t waitedMs = 0;
  std::uint64_t pauseMs = 0;  // waited since the last play, not yet written
  // Sound in the output format not yet handed to the file, written in large
  // pieces: a play is a few kilobytes, and a write for each would cost more
  // than all the reading. The writer's thread joins its runs.
  PendingSound pending;
  // From Create to Close, the sound file, what the writing fills in (the
  // counts, the conversions, failure) and write-behind are the writer's.
  std::unique_ptr<BufferWriter<PendingSound>> writer;
  std::vector<std::uint8_t> joined;  // the writer's, kept from piece to piece
  std::vector<short> shorts;
  std::vector<int> ints;
  std::vector<float> floats;
  std::unique_ptr<WriteBehind> writeBehind;  // the writer's, until the writing is done
  std::deque<HeldNotice> held;
  std::string failure;
  bool closed = false;

  // keeper, if any, keeps samples where they are; else they are copied.
  void Record(const AudioFormat& soundFormat, std::span<const std::uint8_t> samples,
              const std::shared_ptr<const void>& keeper, const void* port, std::function<void()> onNotice) {
    if (!SameFormat(soundFormat, format)) {
      // After what was written before; nothing more is written.
      writer->Drain();
      if (failure.empty()) failure = "a sound in another format than the recording's";
      return;
    }
    AppendPause();
    keeper ? pending.AddKept(samples, keeper) : pending.AddCopy(samples);
    playedFrames += samples.size() / format.BytesPerFrame();
    playedMs = playedFrames * 1000 / static_cast<std::uint64_t>(format.rate);
    if (pending.Size() >= kFlushBytes) Flush();
    if (onNotice) held.push_back({port, std::move(onNotice)});
  }

  // A pause's length is known once it has ended; only then is it rounded.
  void AppendPause() {
    const auto rate = static_cast<std::uint64_t>(format.rate);
    const std::uint64_t frames = (pauseMs * rate + 999) / 1000;
    pauseMs = 0;
    pending.AddSilence(frames * format.BytesPerFrame(), format.SilenceByte());
  }

  void Flush() { writer->Hand(pending); }

  // On the writer's thread.
  void Write(const PendingSound& sound) {
    if (joined.size() < sound.Size()) joined.resize(sound.Size());
    sound.Join(joined.data());
    WriteFrames(joined.data(), sound.Size() / format.BytesPerFrame());
    writeBehind->Wrote();
  }

  void WriteFrames(const std::uint8_t* bytes, std::uint64_t frames) {
    if (!failure.empty() || frames == 0) return;
    const bool first = writtenFrames == 0;
    writtenFrames += frames;
    if (writtenFrames * fileBlockAlign > soundBytesMax) {
      failure = "the sound passed 4 GB, more than a plain wave file holds";
      return;
    }
    const std::uint64_t piece = rawBytes ? rawPieceFrames : first ? frames : kEncoderPieceFrames;
    for (std::uint64_t done = 0; done < frames && failure.empty();) {
      const std::uint64_t n = std::min(piece, frames - done);
      WritePiece(bytes + done * format.BytesPerFrame(), n);
      done += n;
    }
  }

  void WritePiece(const std::uint8_t* bytes, std::uint64_t frames) {
    const auto samples = static_cast<sf_count_t>(frames * static_cast<std::uint64_t>(format.channels));
    sf_count_t written = 0;
    switch (format.type) {
      // 8-bit wave data is unsigned bytes, exactly as the device hands them out.
      case SampleType::U8:
        written = rawBytes ? sf_write_raw(file, bytes, samples) : WriteU8AsShort(file, bytes, samples, shorts);
        break;
      case SampleType::S16:
        written = WriteAs(file, bytes, samples, shorts, sf_write_short);
        break;
      case SampleType::S32:
        written = WriteAs(file, bytes, samples, ints, sf_write_int);
        break;
      case SampleType::F32:
        written = WriteAs(file, bytes, samples, floats, sf_write_float);
        break;
    }
    if (written != samples || !sink->Failure().empty()) failure = FailureOf(*sink, sf_strerror(file));
  }

  void DropNotices(const void* port) {
    std::erase_if(held, [port](const HeldNotice& notice) { return notice.port == port; });
  }
};

namespace {

WaveFileRecorder::State* g_recorder = nullptr;

class RecorderPort final : public AudioOutput {
 public:
  explicit RecorderPort(const AudioFormat& format) : format_(format) {}
  // A closed device's plays complete no more.
  ~RecorderPort() override {
    if (g_recorder != nullptr) g_recorder->DropNotices(this);
  }

  void Queue(SoundSegment segment) override {
    if (g_recorder != nullptr)
      g_recorder->Record(format_, segment.samples, nullptr, this, std::move(segment.onNotice));
    Spend(std::move(segment));
  }

  // Written is played: the notice runs at once.
  void QueueAndWait(SoundSegment segment) override {
    if (g_recorder != nullptr) g_recorder->Record(format_, segment.samples, nullptr, this, nullptr);
    if (segment.onNotice) segment.onNotice();
    Spend(std::move(segment));
  }

  SoundSegment TakeSpent() override { return std::exchange(spent_, SoundSegment{}); }

  bool QueueKept(std::span<const std::uint8_t> samples, const std::shared_ptr<const void>& keeper,
                 std::function<void()>& onNotice) override {
    if (g_recorder != nullptr) g_recorder->Record(format_, samples, keeper, this, std::move(onNotice));
    return true;
  }

 private:
  // Its samples are in the recording: the next play may fill it again.
  void Spend(SoundSegment segment) {
    segment.onNotice = nullptr;
    spent_ = std::move(segment);
  }

  const AudioFormat format_;
  SoundSegment spent_;
};

}  // namespace

std::optional<RecordingFormat> RecordingFormatOf(const std::string& path) {
  const auto wave = WaveFile::Open(path);
  if (!wave) return std::nullopt;
  return RecordingFormat{wave->FileFormat(), wave->OutputFormat(), wave->BlockAlign()};
}

std::unique_ptr<WaveFileRecorder> WaveFileRecorder::Create(int fd, const RecordingFormat& format,
                                                           SoundFileType type, std::uint64_t soundBytesAtMost,
                                                           std::string& error) {
  assert(g_recorder == nullptr && "one WaveFileRecorder at a time");
  const bool wave = type == SoundFileType::Wave;
  const bool large = wave && soundBytesAtMost > kPlainWaveSoundMax;
  SF_INFO info{};
  info.samplerate = format.output.rate;
  info.channels = format.output.channels;
  info.format = FileFormatFor(type, format, large);
  auto sink = std::make_unique<SoundFileSink>(fd);
  SNDFILE* file = sf_open_virtual(SoundFileSink::Io(), SFM_WRITE, &info, sink.get());
  if (file == nullptr) {
    error = FailureOf(*sink, sf_strerror(nullptr));
    return nullptr;
  }
  // After the open: libsndfile takes what stands before its file's start in
  // a regular file for a container it is embedded in, which raw data is not.
  if ((type == SoundFileType::WaveStream && !WriteStreamHeader(*sink, format)) || !sink->Failure().empty()) {
    error = sink->Failure();
    sf_close(file);
    return nullptr;
  }
  if (large) sf_command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  auto state = std::make_unique<State>();
  state->format = format.output;
  state->sink = std::move(sink);
  state->file = file;
  state->type = type;
  state->writeBehind = std::make_unique<WriteBehind>(fd);
  state->soundBytesMax = !wave || large || (format.fileFormat & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64
                             ? UINT64_MAX
                             : kPlainWaveSoundMax;
  state->fileBlockAlign = format.blockAlign;
  state->rawBytes = wave || type == SoundFileType::WaveStream;
  if (const std::size_t pipeBytes = PipeCapacity(fd); pipeBytes != 0)
    state->rawPieceFrames = std::max<std::uint64_t>(1, pipeBytes / 4 / format.output.BytesPerFrame());
  State* s = state.get();
  state->writer =
      std::make_unique<BufferWriter<PendingSound>>([s](const PendingSound& sound) { s->Write(sound); }, kFlushBuffers);
  return std::unique_ptr<WaveFileRecorder>(new WaveFileRecorder(std::move(state)));
}

WaveFileRecorder::WaveFileRecorder(std::unique_ptr<State> state) : state_(std::move(state)) {
  g_recorder = state_.get();
  SetAudioOutputOverride(this);
}

WaveFileRecorder::~WaveFileRecorder() {
  SetAudioOutputOverride(nullptr);
  g_recorder = nullptr;
  state_->writer.reset();
  state_->writeBehind.reset();
  if (!state_->closed) sf_close(state_->file);
}

DWORD WaveFileRecorder::Now() {
  return static_cast<DWORD>(kClockStartMs + state_->playedMs + state_->waitedMs);
}

void WaveFileRecorder::Wait(DWORD ms) {
  state_->waitedMs += ms;
  state_->pauseMs += ms;
}

bool WaveFileRecorder::Close(std::string& error) {
  State& s = *state_;
  s.AppendPause();
  s.Flush();
  s.writer->Drain();
  s.writeBehind.reset();
  // The FLAC and MP3 encoders write nothing until their first samples come:
  // a text with no sound still gets a file that says it holds none.
  if ((s.type == SoundFileType::Flac || s.type == SoundFileType::Mp3) && s.writtenFrames == 0)
    sf_command(s.file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
  const int closeError = sf_close(s.file);
  s.closed = true;
  if (s.failure.empty() && !s.sink->Failure().empty()) s.failure = s.sink->Failure();
  if (s.failure.empty() && closeError != 0)
    s.failure = closeError > 0 ? sf_error_number(closeError) : "the encoder could not complete the file";
  error = s.failure;
  return s.failure.empty();
}

std::unique_ptr<AudioOutput> WaveFileRecorder::OpenOutput(const AudioFormat& format) {
  return std::make_unique<RecorderPort>(format);
}

bool RecorderReadsWhole() { return g_recorder != nullptr; }

bool ReleaseRecordedNotice() {
  if (g_recorder == nullptr || g_recorder->held.empty()) return false;
  const auto notice = std::move(g_recorder->held.front());
  g_recorder->held.pop_front();
  PostMciNotifiesHere(notice.run);
  return true;
}
