// The renderer's output: plays written back to back in the source's own
// format, each pause rounded up to a whole frame once, notices held until
// the loop lets them go.
#include "platform/media/wave_file_recorder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>
#include <tuple>

#include "media_test_support.h"
#include "platform/media/wave_file.h"
#include "platform/system/pipe_capacity.h"

namespace {

using namespace media_test;
using Bytes = std::vector<std::uint8_t>;

// Short enough that a play lasts only a few milliseconds at the rates used.
constexpr std::size_t kPlayFrames = 100;

// Rises by 0.001 a sample from -0.1, so the 200 samples used stay within -0.1 to 0.1 and no two
// are equal: a shifted or swapped one shows.
Bytes FloatRamp(std::size_t samples) {
  std::vector<float> values(samples);
  for (std::size_t i = 0; i < samples; ++i) values[i] = static_cast<float>(i) / 1000.0f - 0.1f;
  Bytes raw(samples * sizeof(float));
  std::memcpy(raw.data(), values.data(), raw.size());
  return raw;
}

// The samples in the output format, without the header. A file that does not open gives none, so
// comparing with a real sound fails.
Bytes ReadAll(const std::string& path) {
  const auto wave = WaveFile::Open(path);
  Bytes samples;
  if (wave) wave->Read(0, wave->Frames(), samples);
  return samples;
}

TEST(WaveFileRecorder, PlaysJoinAndThePauseIsRoundedOnce) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    std::size_t blockAlign;
    std::uint64_t pauseFrames;  // 300 ms, rounded up
  };
  // 300 ms are 3307.5 frames at 11025 Hz, rounded up to 3308; at 22050 and 8000 Hz they come out
  // whole.
  for (const Case c : {Case{"u8 mono 11025", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 1, 3308},
                       Case{"s16 stereo 11025", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 11025, 4, 3308},
                       Case{"s24 mono 22050", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 22050, 3, 6615},
                       Case{"float mono 8000", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, 4, 2400}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string source = (dir.Path() / "source.wav").string();
    const std::string out = (dir.Path() / "out.wav").string();
    const std::size_t playBytes = kPlayFrames * c.blockAlign;
    // The source holds exactly two plays. FloatRamp counts samples and Ramp bytes, hence the
    // different lengths.
    WriteWav(
        source, c.format, c.channels, c.rate,
        (c.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT ? FloatRamp(2 * kPlayFrames) : Ramp(2 * playBytes));

    const auto format = RecordingFormatOf(source);
    ASSERT_TRUE(format.has_value());
    std::string error;
    const OutFile file(out);
    auto recorder = WaveFileRecorder::Create(file.fd(), *format, SoundFileType::Wave, 1'000'000, error);
    ASSERT_NE(recorder, nullptr) << error;
    NoticeLog log;
    ASSERT_EQ(Send("open \"" + source + "\" alias r"), 0u);
    ASSERT_EQ(Send("set r time format bytes"), 0u);

    const DWORD start = recorder->Now();
    EXPECT_GT(start, 300'000u) << "far from 0, which means no pause";
    ASSERT_EQ(Send("play r from 0 to " + std::to_string(playBytes) + " notify", nullptr, 0, FakeWindow(7)),
              0u);
    // The recorder's clock moves by the length of the sound and not by real time: 100 frames at
    // 11025 Hz make 9 ms, the fraction dropped.
    EXPECT_EQ(recorder->Now() - start, kPlayFrames * 1000 / static_cast<unsigned>(c.rate));
    EXPECT_TRUE(log.Notices().empty()) << "held until the loop is idle";
    // One call lets one notice go and tells whether there was one, so the second call below must
    // find none.
    EXPECT_TRUE(ReleaseRecordedNotice());
    EXPECT_EQ(log.WaitFor(1).size(), 1u);
    EXPECT_FALSE(ReleaseRecordedNotice());

    // The reading loop's pause, in its own steps.
    const DWORD pauseStart = recorder->Now();
    while (recorder->Now() - pauseStart < 300) recorder->Wait(1);
    // The steps of 1 ms must add up exactly, with no fraction of a frame lost or gained on this
    // clock.
    EXPECT_EQ(recorder->Now() - pauseStart, 300u);
    // Without "from" the play goes on where the first one stopped, so it covers the second half of
    // the source.
    ASSERT_EQ(Send("play r notify", nullptr, 0, FakeWindow(7)), 0u);
    // Closed with the second play's notice still held, which must drop that notice.
    ASSERT_EQ(Send("close r"), 0u);
    EXPECT_FALSE(ReleaseRecordedNotice()) << "a closed device's play completes no more";
    ASSERT_TRUE(recorder->Close(error)) << error;

    const auto written = WaveFile::Open(out);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->FileFormat(), WaveFile::Open(source)->FileFormat());
    EXPECT_EQ(written->Rate(), c.rate);
    EXPECT_EQ(written->OutputFormat().channels, c.channels);
    // Here the single rounding shows. Were each 1 ms step at 11025 Hz rounded up by itself, it
    // would take 12 frames instead of 11.025, and the pause 3600 instead of 3308.
    EXPECT_EQ(written->Frames(), 2 * kPlayFrames + c.pauseFrames);

    const Bytes played = ReadAll(source);
    // Half is taken from the bytes read back and not from playBytes, since a sample may have
    // another size in the output format than in the file.
    const std::size_t half = played.size() / 2;
    Bytes expected(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(half));
    expected.insert(expected.end(), c.pauseFrames * format->output.BytesPerFrame(),
                    format->output.SilenceByte());
    expected.insert(expected.end(), played.begin() + static_cast<std::ptrdiff_t>(half), played.end());
    EXPECT_TRUE(ReadAll(out) == expected);
  }
}

// Each play's segment is filled afresh: a long play's samples do not trail
// into a shorter one after it, and a play's notice is not posted again by
// the plays after it.
TEST(WaveFileRecorder, EachPlayHoldsOnlyItsOwnSoundAndNotice) {
  struct Play {
    std::size_t from;
    std::size_t to;
    bool notify;
  };
  // Long plays come right before short ones, and noticed ones before silent ones, so anything left
  // over from the play before would show. The play from 500 to 500 adds no sound but still owes
  // its notice.
  const std::vector<Play> plays = {{0, 900, true}, {0, 40, false}, {100, 1000, true}, {7, 8, false},
                                   {500, 500, true}, {300, 700, false}, {0, 1000, true}};
  TempDir dir;
  const std::string source = (dir.Path() / "source.wav").string();
  const std::string out = (dir.Path() / "out.wav").string();
  const Bytes sound = Ramp(1000, 3);
  WriteWav(source, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, sound);
  const auto format = RecordingFormatOf(source);
  ASSERT_TRUE(format.has_value());
  std::string error;
  const OutFile file(out);
  auto recorder = WaveFileRecorder::Create(file.fd(), *format, SoundFileType::Wave, 1'000'000, error);
  ASSERT_NE(recorder, nullptr) << error;
  NoticeLog log;
  ASSERT_EQ(Send("open \"" + source + "\" alias r"), 0u);
  ASSERT_EQ(Send("set r time format bytes"), 0u);
  Bytes expected;
  std::size_t notified = 0;
  for (const Play& play : plays) {
    const std::string command =
        "play r from " + std::to_string(play.from) + " to " + std::to_string(play.to) + (play.notify ? " notify" : "");
    ASSERT_EQ(Send(command, nullptr, 0, FakeWindow(7)), 0u) << command;
    // In U8 mono a position in bytes is also an index into the sound, so the expected recording is
    // simply the ranges joined.
    expected.insert(expected.end(), sound.begin() + static_cast<std::ptrdiff_t>(play.from),
                    sound.begin() + static_cast<std::ptrdiff_t>(play.to));
    notified += play.notify ? 1 : 0;
  }
  // All held notices are let go before the device is closed, which would drop them. The exact
  // count finds a lost notice as well as a repeated one.
  std::size_t released = 0;
  while (ReleaseRecordedNotice()) ++released;
  EXPECT_EQ(released, notified);
  EXPECT_EQ(log.WaitFor(notified).size(), notified);
  ASSERT_EQ(Send("close r"), 0u);
  ASSERT_TRUE(recorder->Close(error)) << error;
  EXPECT_TRUE(ReadAll(out) == expected);
}

// Past the bound a plain wave file can count, the recording is RF64; a sound
// that fits after all still comes out as a plain wave file.
TEST(WaveFileRecorder, ALargeBoundMakesRF64ThatFallsBackToWave) {
  TempDir dir;
  const std::string source = (dir.Path() / "source.wav").string();
  // 200 bytes, far below either bound: what differs between the two runs is the announced bound
  // and not the sound written.
  WriteWav(source, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, Ramp(200));
  const auto format = RecordingFormatOf(source);
  ASSERT_TRUE(format.has_value());
  // The last bound that a plain wave file can take, and the first that it cannot.
  for (const std::uint64_t bound : {kPlainWaveSoundMax, kPlainWaveSoundMax + 1}) {
    SCOPED_TRACE(bound);
    const std::string out = (dir.Path() / ("out" + std::to_string(bound) + ".wav")).string();
    std::string error;
    {
      // The block closes the file before it is read back.
      const OutFile file(out);
      auto recorder = WaveFileRecorder::Create(file.fd(), *format, SoundFileType::Wave, bound, error);
      ASSERT_NE(recorder, nullptr) << error;
      ASSERT_EQ(Send("open \"" + source + "\" alias r"), 0u);
      ASSERT_EQ(Send("play r wait"), 0u);
      ASSERT_EQ(Send("close r"), 0u);
      ASSERT_TRUE(recorder->Close(error)) << error;
    }
    const auto written = WaveFile::Open(out);
    ASSERT_NE(written, nullptr);
    if (bound <= kPlainWaveSoundMax) {
      EXPECT_EQ(written->FileFormat(), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    } else {
      // RF64's own header, extensible, downgraded to a RIFF one.
      EXPECT_EQ(written->FileFormat(), SF_FORMAT_WAVEX | SF_FORMAT_PCM_16);
    }
    std::ifstream header(out, std::ios::binary);
    char magic[4] = {};
    header.read(magic, 4);
    // Read from the raw bytes: an RF64 file that was not turned back would begin with RF64,
    // whatever its samples.
    EXPECT_EQ(std::string(magic, 4), "RIFF");
    EXPECT_TRUE(ReadAll(out) == ReadAll(source));
  }
}

// What another program decodes from each file type, read back with libsndfile.
std::vector<double> Decoded(const std::string& path, SF_INFO& info) {
  // libsndfile wants the structure cleared before a file is opened for reading.
  info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  // Counted in single samples over all channels, as sf_read_double does. A short read shrinks the
  // result below, so the callers' size checks notice it.
  std::vector<double> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_read_double(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  samples.resize(static_cast<std::size_t>(read));
  sf_close(file);
  return samples;
}

// The wave stream and FLAC hold the bank's samples exactly (FLAC has no
// float: 24 bits stand for it); its rate and channels in every type.
TEST(WaveFileRecorder, EachFileTypeHoldsTheBanksSound) {
  struct Case {
    const char* name;
    int format;
    int channels;
    // Allowed difference per sample. One step of 24 bits is about 1.2e-7 on a scale of -1 to 1, so
    // 1e-6 leaves room for the rounding of floats; the integer formats must match exactly.
    double flacTolerance;
  };
  for (const Case c : {Case{"u8 mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 0},
                       Case{"s16 stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 0},
                       Case{"s24 mono", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 0},
                       Case{"float mono", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 1e-6}}) {
    TempDir dir;
    const std::string source = (dir.Path() / "source.wav").string();
    const bool isFloat = (c.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT;
    // 600 bytes are whole frames in each integer format: 600 of one byte, 150 of four, 200 of
    // three.
    WriteWav(source, c.format, c.channels, 11025, isFloat ? FloatRamp(2 * kPlayFrames) : Ramp(6 * kPlayFrames));
    SF_INFO sourceInfo;
    const std::vector<double> sound = Decoded(source, sourceInfo);
    // Guards against an unreadable source, where an empty sound would equal an empty recording and
    // prove nothing.
    ASSERT_GE(sound.size(), 2 * kPlayFrames);
    const auto format = RecordingFormatOf(source);
    ASSERT_TRUE(format.has_value());
    // The stream keeps floats as they are, so its tolerance is 0 for each source; FLAC takes the
    // one of the case.
    for (const auto& [type, typeName, tolerance] :
         {std::tuple{SoundFileType::WaveStream, "stream", 0.0}, {SoundFileType::Flac, "flac", c.flacTolerance}}) {
      SCOPED_TRACE(std::string(c.name) + " as " + typeName);
      const std::string out = (dir.Path() / typeName).string();
      {
        std::string error;
        const OutFile file(out);
        auto recorder = WaveFileRecorder::Create(file.fd(), *format, type, 1'000'000, error);
        ASSERT_NE(recorder, nullptr) << error;
        ASSERT_EQ(Send("open \"" + source + "\" alias r"), 0u);
        ASSERT_EQ(Send("play r wait"), 0u);
        ASSERT_EQ(Send("close r"), 0u);
        ASSERT_TRUE(recorder->Close(error)) << error;
      }
      SF_INFO info;
      const std::vector<double> got = Decoded(out, info);
      EXPECT_EQ(info.samplerate, 11025);
      EXPECT_EQ(info.channels, c.channels);
      // Stops here on a mismatch, because the loop below indexes both by the same number.
      ASSERT_EQ(got.size(), sound.size());
      for (std::size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], sound[i], tolerance) << "sample " << i;
    }
  }
}

// Plays source twice into a recording of type written to fd.
void RecordTo(int fd, const std::string& source, SoundFileType type) {
  // The descriptor stays the caller's to close. An ASSERT that fails in here leaves only this
  // function; the test that called it runs on with the failure recorded.
  const auto format = RecordingFormatOf(source);
  ASSERT_TRUE(format.has_value());
  std::string error;
  auto recorder = WaveFileRecorder::Create(fd, *format, type, 1'000'000, error);
  ASSERT_NE(recorder, nullptr) << error;
  ASSERT_EQ(Send("open \"" + source + "\" alias r"), 0u);
  ASSERT_EQ(Send("play r wait"), 0u);
  // The first play left the position at the end, so the second has to name its start.
  ASSERT_EQ(Send("play r from 0 wait"), 0u);
  ASSERT_EQ(Send("close r"), 0u);
  ASSERT_TRUE(recorder->Close(error)) << error;
}

// The whole file with its header, unlike ReadAll, which gives the samples alone.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A sound of more than the recorder gathers before it writes, played twice,
// is handed over whole, however it is cut into pieces: FLAC decodes to it,
// and a pipe, small or grown, carries the very bytes the stream writes into
// a file.
TEST(WaveFileRecorder, ASoundOfManyPiecesArrivesWhole) {
  TempDir dir;
  const std::string source = (dir.Path() / "source.wav").string();
  // Unlike a ramp, no piece looks like another.
  Bytes noise((1 << 20) + 5 * 4096 + 123);
  // A fixed seed, so each run records the same bytes. The odd 123 in the length keeps the sound
  // from ending on a page boundary.
  std::minstd_rand random(25);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  WriteWav(source, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, noise);
  SF_INFO sourceInfo;
  std::vector<double> sound = Decoded(source, sourceInfo);
  // Doubled because RecordTo plays the source twice.
  sound.insert(sound.end(), sound.begin(), sound.end());

  const std::string flac = (dir.Path() / "flac").string();
  {
    const OutFile file(flac);
    RecordTo(file.fd(), source, SoundFileType::Flac);
  }
  SF_INFO info;
  // Exact equality holds because FLAC is lossless and the source has 8-bit samples.
  EXPECT_EQ(Decoded(flac, info), sound);

  const std::string stream = (dir.Path() / "stream").string();
  {
    const OutFile file(stream);
    RecordTo(file.fd(), source, SoundFileType::WaveStream);
  }
  // Of one page, each write is a part of a page; of 64 KiB, whole pages
  // are handed to the pipe.
  for (const int capacity : {4096, 1 << 16}) {
    SCOPED_TRACE(capacity);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_GE(::fcntl(ends[1], F_SETPIPE_SZ, capacity), 0);
    // The kernel may round a requested size up, so the test makes sure that it really runs with
    // the capacity meant.
    ASSERT_EQ(PipeCapacity(ends[1]), static_cast<std::size_t>(capacity));
    Bytes piped;
    // The reader has to run while the recording is written: the sound is over 2 MB and the pipe
    // holds 64 KiB at most, so writing without a reader would block for good.
    std::thread reader([&] {
      // 1000 does not divide a page, so the reads cut across the pieces as they were written.
      char buffer[1000];
      // Reading ends at 0, which a pipe gives once its write end is closed and it is empty. The
      // write end is therefore closed before the join, which would otherwise never return.
      while (const ssize_t n = ::read(ends[0], buffer, sizeof buffer)) {
        if (n < 0) break;
        piped.insert(piped.end(), buffer, buffer + n);
      }
    });
    RecordTo(ends[1], source, SoundFileType::WaveStream);
    ::close(ends[1]);
    // After the join the reader no longer touches piped, so it can be compared without a lock.
    reader.join();
    ::close(ends[0]);
    // More than the two plays, since the header comes through the pipe as well.
    EXPECT_GT(piped.size(), 2 * noise.size());
    EXPECT_EQ(piped, FileBytes(stream));
  }
}

}  // namespace
