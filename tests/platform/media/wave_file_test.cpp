// Every fixed-size wave encoding reads back in the output's format.
#include "platform/media/wave_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media_test_support.h"

namespace {

using namespace media_test;
using Bytes = std::vector<std::uint8_t>;

// Lays the values out in the host's own byte order, the one in-memory samples use. The integer PCM
// rows spell out their raw bytes as stored, so comparing them with this shows that reading also
// brings the bytes into host order.
template <typename T>
Bytes Native(std::initializer_list<T> values) {
  // Round brackets ask for that many zeroed bytes, which memcpy then overwrites; braces would mean
  // a list of elements instead.
  Bytes bytes(values.size() * sizeof(T));
  std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

// Each row is written as a real file from its raw bytes, opened again and read from frame 0 to the
// end, so the header fields and the converted samples are checked against the same row.
TEST(WaveFile, EveryPcmEncodingReadsInTheOutputFormat) {
  struct Case {
    const char* name;
    int format;
    int channels;
    Bytes raw;  // as the file stores it
    // What Read delivers, not what the file holds: 24-bit samples come out as S32 and doubles as
    // F32. Widening puts the three bytes at the top of the word, so 56 34 12 becomes 0x12345600
    // and FF FF FF, which is -1, becomes 0xFFFFFF00 with its sign kept.
    SampleType type;
    // Bytes in one frame as stored, over all channels: 3 for mono 24-bit although each sample read
    // takes 4, and 16 for stereo doubles although a frame read takes 8.
    std::size_t blockAlign;
    Bytes samples;
  } cases[] = {
      {"8-bit", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, {0x00, 0x80, 0xFF}, SampleType::U8, 1, {0x00, 0x80, 0xFF}},
      {"16-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, {0x34, 0x12, 0xCD, 0xAB}, SampleType::S16, 4,
       Native<std::uint16_t>({0x1234, 0xABCD})},
      {"16-bit big-endian", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, {0x12, 0x34}, SampleType::S16,
       2, Native<std::uint16_t>({0x1234})},
      {"16-bit extensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 1, {0x34, 0x12}, SampleType::S16, 2,
       Native<std::uint16_t>({0x1234})},
      {"24-bit widens", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF},
       SampleType::S32, 3, Native<std::uint32_t>({0x12345600, 0xFFFFFF00})},
      {"32-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, {1, 2, 3, 4, 5, 6, 7, 0x88}, SampleType::S32, 8,
       Native<std::uint32_t>({0x04030201, 0x88070605})},
      {"float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, Native<float>({0.5f, -0.25f}), SampleType::F32, 4,
       Native<float>({0.5f, -0.25f})},
      {"double narrows", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2, Native<double>({0.5, -0.125}), SampleType::F32, 16,
       Native<float>({0.5f, -0.125f})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.Path() / "sound.wav";
    WriteWav(path, c.format, c.channels, 8000, c.raw);
    auto wave = WaveFile::Open(path);
    // An assertion leaves the whole test, so later rows are not run; that is needed here because
    // the next lines dereference the result.
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->OutputFormat().type, c.type);
    EXPECT_EQ(wave->OutputFormat().channels, c.channels);
    EXPECT_EQ(wave->Rate(), 8000);
    EXPECT_EQ(wave->BlockAlign(), c.blockAlign);
    // Counted in stored bytes: the 24-bit row has 6 / 3 = 2 frames, the stereo doubles 16 / 16 =
    // 1. The 8-bit row has an odd 3 bytes, so a RIFF pad byte taken for data would show up as a
    // fourth frame.
    EXPECT_EQ(wave->Frames(), c.raw.size() / c.blockAlign);
    Bytes samples;
    ASSERT_TRUE(wave->Read(0, wave->Frames(), samples));
    EXPECT_EQ(samples, c.samples);
  }
}

TEST(WaveFile, ReadsAnyRangeOfWholeFramesWithinTheFile) {
  TempDir dir;
  // Ten bytes of two 8-bit channels make five frames, numbered 0 to 4.
  WriteWav(dir.Path() / "s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8000, Ramp(10));
  auto wave = WaveFile::Open(dir.Path() / "s.wav");
  ASSERT_TRUE(wave);
  Bytes samples;
  EXPECT_TRUE(wave->Read(3, 2, samples));
  // Frame 3 starts at byte 3 * 2 = 6, and the ramp counts from 1, so the first value is 7.
  EXPECT_EQ(samples, (Bytes{7, 8, 9, 10}));
  // Starting exactly at the end is accepted when nothing is asked for, and the four bytes left
  // from the read before are cleared.
  EXPECT_TRUE(wave->Read(5, 0, samples));
  EXPECT_TRUE(samples.empty());
  // 4 + 2 runs one frame past the end: the range is refused, not cut to the one frame that is
  // there. A start beyond the end is refused even for no frames.
  EXPECT_FALSE(wave->Read(4, 2, samples));
  EXPECT_FALSE(wave->Read(6, 0, samples));
}

// Read whole, the frames are handed out where they are kept, over the same
// ranges Read accepts; before that, from nowhere.
TEST(WaveFile, FramesReadWholeAreHandedOutInPlace) {
  TempDir dir;
  WriteWav(dir.Path() / "s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8000, Ramp(10));
  auto wave = WaveFile::Open(dir.Path() / "s.wav");
  ASSERT_TRUE(wave);
  EXPECT_TRUE(wave->InMemory(0, 5).empty()) << "not read whole yet";
  wave->ReadWhole();
  struct Case {
    std::uint64_t from;
    std::uint64_t count;
    Bytes expected;  // empty: refused, or nothing asked for
  };
  for (const Case& c : {Case{0, 5, Ramp(10)}, Case{3, 2, {7, 8, 9, 10}}, Case{4, 1, {9, 10}}, Case{5, 0, {}},
                        Case{4, 2, {}}, Case{6, 0, {}}, Case{0, 6, {}}}) {
    SCOPED_TRACE(std::to_string(c.from) + "+" + std::to_string(c.count));
    const auto bytes = wave->InMemory(c.from, c.count);
    // An empty result stands both for a refused range and for zero frames, so the rows 5+0 and 4+2
    // look alike here.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), c.expected);
    Bytes read;
    // Only rows with bytes are compared with Read, since Read does tell the two empty cases apart:
    // it returns true for 5+0 and false for 4+2.
    if (!c.expected.empty()) {
      ASSERT_TRUE(wave->Read(c.from, c.count, read));
      EXPECT_EQ(read, c.expected) << "the same frames as Read";
    }
  }
}

// A play reads into the samples of the one before it: what it reads is the
// same as into nothing, and where they have the room it takes no more.
TEST(WaveFile, ReadsIntoASpentPlaysSamplesAsIntoNone) {
  const struct {
    const char* name;
    int format;
  } encodings[] = {{"as stored", SF_FORMAT_WAV | SF_FORMAT_PCM_16}, {"widened", SF_FORMAT_WAV | SF_FORMAT_PCM_24}};
  // from, count: longer, shorter, longer again than the read before.
  const std::pair<std::uint64_t, std::uint64_t> reads[] = {{0, 8}, {5, 2}, {1, 6}, {9, 3}, {0, 12}};
  TempDir dir;
  for (const auto& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    // 36 bytes are 18 frames of 16 bits or 12 of 24 bits, so both encodings cover all the ranges,
    // and 0+12 takes the 24-bit file to its very end.
    WriteWav(dir.Path() / "s.wav", encoding.format, 1, 8000, Ramp(36));
    auto wave = WaveFile::Open(dir.Path() / "s.wav");
    ASSERT_TRUE(wave);
    Bytes spent;
    for (const auto& [from, count] : reads) {
      SCOPED_TRACE(std::to_string(from) + "+" + std::to_string(count));
      Bytes fresh;
      ASSERT_TRUE(wave->Read(from, count, fresh));
      // Room and address must be noted before the read, which may move the samples to a new block.
      const std::size_t room = spent.capacity();
      const std::uint8_t* before = spent.data();
      ASSERT_TRUE(wave->Read(from, count, spent));
      EXPECT_EQ(spent, fresh);
      // Capacity counts, not the last size. At 16 bits the reads give 16, 4, 12, 6 and 24 bytes:
      // the third is longer than the second but still fits the room of the first, so the address
      // must stay.
      if (fresh.size() <= room) {
        EXPECT_EQ(spent.data(), before) << "the spent samples' room is used";
      }
    }
  }
}

TEST(WaveFile, RefusesEncodingsWithoutFixedFramesAndOtherContainers) {
  const struct {
    const char* name;
    int format;
  } cases[] = {
      {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW},   {"a-law", SF_FORMAT_WAV | SF_FORMAT_ALAW},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM}, {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM},
      {"GSM", SF_FORMAT_WAV | SF_FORMAT_GSM610},    {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
      {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // The name has no extension, so a refusal has to come from the contents.
    const auto path = dir.Path() / "sound";
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = c.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With no handle to ask, sf_strerror(nullptr) tells why the last open failed.
    ASSERT_NE(file, nullptr) << c.name << ": " << sf_strerror(nullptr);
    const std::vector<short> samples(1024, 1000);
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the file, so it must come before Open reads it.
    sf_close(file);
    // The AIFF and FLAC rows hold plain 16-bit PCM, so there it is the container that is refused,
    // while the WAV rows are refused for their encoding.
    EXPECT_EQ(WaveFile::Open(path), nullptr) << c.name;
  }
}

}  // namespace
