// Plays at another speed, recorded: each unit stretched whole, in order,
// with nothing between the units, and the normal speed untouched.
#include <gtest/gtest.h>
#include <sonic.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "media_test_support.h"
#include "platform/media/wave_file.h"
#include "platform/media/wave_file_recorder.h"

namespace {

using namespace media_test;

// Length of a unit in the source, before any stretching: about 145 ms at 11025 Hz and 200 ms at
// 8000 Hz.
constexpr std::size_t kUnitFrames = 1600;
constexpr int kUnits = 4;

// A voiced sound of its own pitch and vowel for each unit, -0.8..0.8.
std::vector<double> Unit(int index, int rate, int channels) {
  // The units lie at 110, 145, 180 and 215 Hz, so one taken for another would correlate badly. The
  // highest harmonic, 6 * 215 = 1290 Hz, stays well below half of the lowest rate used.
  const double pitch = 110.0 + 35.0 * index;
  std::vector<double> samples;
  for (std::size_t frame = 0; frame < kUnitFrames; ++frame) {
    const double t = static_cast<double>(frame) / rate;
    // Half a sine wave, which brings each unit up from zero and back down towards it, so
    // neighbours meet in the file without a jump.
    const double envelope = std::sin(std::numbers::pi * static_cast<double>(frame) / kUnitFrames);
    double value = 0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic)
      value += std::sin(2 * std::numbers::pi * pitch * harmonic * t + index * harmonic) /
               (harmonic + ((harmonic + index) % 3));
    // All channels carry the same value, interleaved, so the result holds kUnitFrames * channels
    // samples.
    for (int channel = 0; channel < channels; ++channel) samples.push_back(0.8 * envelope * value / 2.2);
  }
  return samples;
}

struct Format {
  const char* name;
  int fileFormat;
  int channels;
  int rate;
};

// Turns samples into the raw bytes of a wave file's data, low byte first. The subformat alone
// picks the layout, and one that is not listed would yield no bytes.
std::vector<std::uint8_t> Encode(const Format& format, const std::vector<double>& samples) {
  std::vector<std::uint8_t> raw;
  for (const double x : samples) {
    switch (format.fileFormat & SF_FORMAT_SUBMASK) {
      case SF_FORMAT_PCM_U8:
        // U8 has its zero at 128: 0 becomes 128 and 0.8 becomes 230.
        raw.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * x)));
        break;
      case SF_FORMAT_PCM_16: {
        // Rounded as a signed number and then made unsigned, so that the shift below works on the
        // plain bit pattern: -1 becomes 0xFFFF.
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * x)));
        raw.insert(raw.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
        break;
      }
      case SF_FORMAT_PCM_24: {
        // The value fits 24 bits, so the top byte of the 32 only repeats the sign and can be left
        // out.
        const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(8388607 * x)));
        raw.insert(raw.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16)});
        break;
      }
      case SF_FORMAT_FLOAT: {
        const auto f = static_cast<float>(x);
        std::uint8_t bytes[4];
        // Copied in the machine's own byte order, which matches the file's on a little-endian
        // machine.
        std::memcpy(bytes, &f, 4);
        raw.insert(raw.end(), bytes, bytes + 4);
        break;
      }
    }
  }
  return raw;
}

// The device's output bytes as values of -1..1.
std::vector<double> Decode(const AudioFormat& format, const std::vector<std::uint8_t>& bytes) {
  std::vector<double> values;
  // Size of one sample of one channel. The channels stay interleaved in the result, as they are in
  // what SonicAlone returns.
  const std::size_t size = format.BytesPerFrame() / static_cast<std::size_t>(format.channels);
  // Bytes at the end that make up less than a sample are left out.
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    switch (format.type) {
      case SampleType::U8: values.push_back((bytes[at] - 128) / 128.0); break;
      case SampleType::S16: {
        std::int16_t v;
        // Copied rather than read through a cast pointer, since the bytes need not be aligned for
        // the type.
        std::memcpy(&v, &bytes[at], 2);
        values.push_back(v / 32768.0);
        break;
      }
      case SampleType::S32: {
        std::int32_t v;
        std::memcpy(&v, &bytes[at], 4);
        values.push_back(v / 2147483648.0);
        break;
      }
      case SampleType::F32: {
        float v;
        std::memcpy(&v, &bytes[at], 4);
        values.push_back(v);
        break;
      }
    }
  }
  return values;
}

// Sonic's own output for one unit played alone, through its float interface.
std::vector<double> SonicAlone(const std::vector<double>& unit, int rate, int channels, int percent) {
  sonicStream stream = sonicCreateStream(rate, channels);
  sonicSetSpeed(stream, static_cast<float>(percent) / 100.0f);
  std::vector<float> in(unit.begin(), unit.end());
  // Sonic counts samples per channel, so the interleaved length is divided by the channels here
  // and multiplied again on the way out.
  sonicWriteFloatToStream(stream, in.data(), static_cast<int>(in.size()) / channels);
  // Sonic holds back input until it has enough to work on; without the flush the end of the unit
  // would be missing.
  sonicFlushStream(stream);
  std::vector<float> out(static_cast<std::size_t>(sonicSamplesAvailable(stream) * channels));
  // Cut to what was really read, as callers take the size for the unit's stretched length.
  out.resize(static_cast<std::size_t>(
      sonicReadFloatFromStream(stream, out.data(), static_cast<int>(out.size()) / channels) * channels));
  sonicDestroyStream(stream);
  return {out.begin(), out.end()};
}

// Likeness of shape from -1 to 1, independent of loudness because it is divided by both energies.
// Where the pattern reaches past the signal's end, just the overlap counts, in the energies as
// well.
double Correlation(const std::vector<double>& signal, std::size_t at, const std::vector<double>& pattern) {
  double dot = 0, signalEnergy = 0, patternEnergy = 0;
  for (std::size_t i = 0; i < pattern.size() && at + i < signal.size(); ++i) {
    dot += signal[at + i] * pattern[i];
    signalEnergy += signal[at + i] * signal[at + i];
    patternEnergy += pattern[i] * pattern[i];
  }
  // Silence on either side would divide by zero and counts as no likeness.
  return signalEnergy == 0 || patternEnergy == 0 ? 0 : dot / std::sqrt(signalEnergy * patternEnergy);
}

struct Found {
  std::size_t at;
  double correlation;
};

// The best match of pattern among the starts [from, to).
Found BestMatch(const std::vector<double>& signal, std::size_t from, std::size_t to,
                const std::vector<double>& pattern, std::size_t step) {
  // Below the lowest possible correlation, so the first start tried replaces it. On a tie the
  // earlier start stays, and an empty range returns from with -2.
  Found best{from, -2};
  for (std::size_t at = from; at < to; at += step) {
    const double c = Correlation(signal, at, pattern);
    if (c > best.correlation) best = {at, c};
  }
  return best;
}

// The sound of playing each unit once, in order, at percent (set after
// `before`, when that is given).
std::vector<std::uint8_t> Record(const TempDir& dir, const std::string& source, int percent,
                                 AudioFormat& format, int before = 0) {
  const std::string out = (dir.Path() / ("out" + std::to_string(percent) + ".wav")).string();
  // A failure to set up returns no bytes, which the callers' comparisons then report.
  const auto recording = RecordingFormatOf(source);
  if (!recording) return {};
  format = recording->output;
  std::string error;
  {
    // The block ends the recorder and the file before the result is opened for reading.
    const OutFile file(out);
    auto recorder = WaveFileRecorder::Create(file.fd(), *recording, SoundFileType::Wave, 100'000'000, error);
    if (!recorder) return {};
    EXPECT_EQ(Send("open \"" + source + "\" alias kaz"), 0u);
    EXPECT_EQ(Send("set kaz time format bytes"), 0u);
    if (before != 0) {
      // A first speed that the second has to replace entirely, with nothing played in between.
      EXPECT_EQ(Send("set kaz speed " + std::to_string(before)), 0u);
    }
    EXPECT_EQ(Send("set kaz speed " + std::to_string(percent)), 0u);
    for (int unit = 0; unit < kUnits; ++unit) {
      // Positions are in bytes of the source file, so they use its block size and not that of the
      // output format. In U8 mono, unit 1 runs from 1600 to 3200.
      const std::size_t bytes = kUnitFrames * recording->blockAlign;
      EXPECT_EQ(Send("play kaz from " + std::to_string(unit * bytes) + " to " + std::to_string((unit + 1) * bytes) +
                     " notify", nullptr, 0, FakeWindow(3)),
                0u);
    }
    // The device is closed before the recorder, so no command still works with the recording while
    // it is completed.
    EXPECT_EQ(Send("close kaz"), 0u);
    EXPECT_TRUE(recorder->Close(error)) << error;
  }
  const auto wave = WaveFile::Open(out);
  std::vector<std::uint8_t> samples;
  if (wave) wave->Read(0, wave->Frames(), samples);
  return samples;
}

const Format kFormats[] = {
    {"u8 mono 11025, the voice bank's", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025},
    {"s16 stereo 22050", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050},
    {"s24 mono 16000", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 16000},
    {"float mono 8000", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000},
};

TEST(Speed, EveryUnitIsStretchedWholeAndInOrderWithNothingBetween) {
  for (const Format& f : kFormats) {
    TempDir dir;
    const std::string source = (dir.Path() / "units.wav").string();
    std::vector<std::vector<double>> units;
    std::vector<double> all;
    for (int i = 0; i < kUnits; ++i) {
      units.push_back(Unit(i, f.rate, f.channels));
      all.insert(all.end(), units.back().begin(), units.back().end());
    }
    WriteWav(source, f.fileFormat, f.channels, f.rate, Encode(f, all));
    for (const int percent : {50, 150, 250}) {
      SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(percent) + " %");
      AudioFormat format{};
      // The decoder takes format by reference and reads it only once its other argument is
      // evaluated, so it sees what the recording stored there.
      const std::vector<double> heard = Decode(format, Record(dir, source, percent, format));
      const auto channels = static_cast<std::size_t>(f.channels);
      // 12800 frames at 50 %, 2560 at 250 %. Sonic does not hit the length exactly, so this is a
      // coarse check with one unit of leeway; the exact one follows unit by unit.
      const double expectedFrames = kUnits * kUnitFrames * 100.0 / percent;
      EXPECT_LE(std::abs(static_cast<double>(heard.size() / channels) - expectedFrames), kUnitFrames);

      // Each unit where the one before it ended, as Sonic makes it alone.
      std::size_t end = 0;
      for (int i = 0; i < kUnits; ++i) {
        SCOPED_TRACE("unit " + std::to_string(i));
        const std::vector<double> alone = SonicAlone(units[static_cast<std::size_t>(i)], f.rate, f.channels, percent);
        // The search reaches half a source unit to either side, so a misplaced unit is reported
        // with the place where it was found. The lower end stops at 0 because the type is
        // unsigned, and stepping by channels keeps to whole frames.
        const std::size_t slack = kUnitFrames / 2 * channels;
        const Found found = BestMatch(heard, end > slack ? end - slack : 0, end + slack, alone, channels);
        EXPECT_EQ(found.at, end);
        EXPECT_GT(found.correlation, 0.99);
        // The next unit is looked for from here. Because the place must match exactly, a gap or an
        // overlap of a single frame fails.
        end = found.at + alone.size();
      }
      EXPECT_EQ(end, heard.size()) << "nothing after the last unit";
    }
  }
}

TEST(Speed, TheNormalSpeedPlaysTheFileAsItIs) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    const std::string source = (dir.Path() / "units.wav").string();
    std::vector<double> all;
    for (int i = 0; i < kUnits; ++i) {
      const auto unit = Unit(i, f.rate, f.channels);
      all.insert(all.end(), unit.begin(), unit.end());
    }
    WriteWav(source, f.fileFormat, f.channels, f.rate, Encode(f, all));
    AudioFormat format{};
    std::vector<std::uint8_t> file;
    // The source is read through the same class as the recording, so both are compared in the
    // output format, byte for byte.
    ASSERT_TRUE(WaveFile::Open(source)->Read(0, kUnits * kUnitFrames, file));
    EXPECT_TRUE(Record(dir, source, 100, format) == file);
    EXPECT_TRUE(Record(dir, source, 100, format, 250) == file) << "back to normal after another speed";
  }
}

}  // namespace
