/*
 * Opens wave files through libsndfile and hands out their frames in the output's sample type. Open
 * turns away what the conversion cannot handle; Read then fetches the stored bytes and either
 * passes them on untouched or rebuilds them sample by sample. Once ReadWhole has succeeded, Read
 * and InMemory both serve from one shared buffer of converted frames.
 */
#include "platform/media/wave_file.h"

#include <bit>
#include <cstring>

#include "platform/system/regular_file.h"

namespace {

// How one libsndfile subtype is stored and handed out: sampleBytes is the width in the file, which
// can differ from that of output. A subtype with no entry in kEncodings makes Open refuse the
// file.
struct Encoding {
  int subtype;
  std::size_t sampleBytes;
  SampleType output;
};

constexpr Encoding kEncodings[] = {
    {SF_FORMAT_PCM_U8, 1, SampleType::U8},  {SF_FORMAT_PCM_16, 2, SampleType::S16},
    {SF_FORMAT_PCM_24, 3, SampleType::S32}, {SF_FORMAT_PCM_32, 4, SampleType::S32},
    {SF_FORMAT_FLOAT, 4, SampleType::F32},  {SF_FORMAT_DOUBLE, 8, SampleType::F32},
};

// Rates a sound output plays; a header claiming more would make each pause
// of a rendering hundreds of millions of frames.
constexpr int kMinRate = 1'000;
constexpr int kMaxRate = 384'000;

bool IsWaveContainer(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// Builds the value by significance, whatever the machine's own order: bytes 34 12 (hex) give
// 0x1234 little-endian and 0x3412 big-endian. Each byte is widened first because shifts reach 56
// bits.
std::uint64_t LoadSample(const std::uint8_t* bytes, std::size_t count, bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t significance = bigEndian ? count - 1 - i : i;
    value |= std::uint64_t{bytes[i]} << (8 * significance);
  }
  return value;
}

template <typename T>
std::uint8_t* Store(std::uint8_t* out, T value) {
  std::memcpy(out, &value, sizeof value);
  return out + sizeof value;
}

}  // namespace

std::unique_ptr<WaveFile> WaveFile::Open(const std::string& path) {
  const RegularFile regular = OpenRegularFile(path.c_str());
  if (regular.fd < 0) return nullptr;
  SF_INFO info{};
  // libsndfile closes the descriptor itself when the open fails.
  SNDFILE* file = sf_open_fd(regular.fd, SFM_READ, &info, SF_TRUE);
  if (file == nullptr) return nullptr;
  std::unique_ptr<WaveFile> wave(new WaveFile);
  wave->file_ = file;  // closed by the destructor from here on
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  const Encoding* encoding = nullptr;
  for (const Encoding& candidate : kEncodings) {
    if (candidate.subtype == subtype) encoding = &candidate;
  }
  if (!IsWaveContainer(info.format) || encoding == nullptr || info.samplerate < kMinRate || info.samplerate > kMaxRate ||
      info.channels <= 0 || info.frames < 0) {
    return nullptr;
  }
  wave->path_ = path;
  wave->fileFormat_ = info.format;
  wave->frames_ = static_cast<std::uint64_t>(info.frames);
  wave->sampleBytes_ = encoding->sampleBytes;
  const bool needsSwap = sf_command(file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE;
  // A needed swap means the file's order is the opposite of the machine's: on a little-endian
  // machine, true makes the file big-endian.
  wave->fileIsBigEndian_ = (std::endian::native == std::endian::big) != needsSwap;
  wave->format_ = {encoding->output, info.samplerate, info.channels};
  return wave;
}

WaveFile::~WaveFile() { sf_close(file_); }

std::span<const std::uint8_t> WaveFile::InMemory(std::uint64_t from, std::uint64_t count) const {
  // Subtracting avoids the overflow that from + count could have: of 100 frames, from 90 leaves
  // 10, so a count of 11 is refused.
  if (!whole_ || from > frames_ || count > frames_ - from) return {};
  // The buffer holds converted frames, so offsets use the output's frame size, not BlockAlign.
  const std::size_t frameBytes = format_.BytesPerFrame();
  return std::span(*whole_).subspan(from * frameBytes, count * frameBytes);
}

bool WaveFile::Read(std::uint64_t from, std::uint64_t count, std::vector<std::uint8_t>& out) {
  if (from > frames_ || count > frames_ - from) return false;
  if (whole_) {
    const auto bytes = InMemory(from, count);
    out.assign(bytes.begin(), bytes.end());
    return true;
  }
  const std::size_t outputSampleBytes = format_.BytesPerFrame() / static_cast<std::size_t>(format_.channels);
  // Most files already hold their samples as the output wants them: they
  // are read straight into out, whose room a spent play lends.
  const bool asStored =
      outputSampleBytes == sampleBytes_ && fileIsBigEndian_ == (std::endian::native == std::endian::big);
  std::vector<std::uint8_t>& raw = asStored ? out : raw_;
  raw.resize(count * BlockAlign());
  // sf_seek counts in frames, while sf_read_raw below counts in bytes.
  if (sf_seek(file_, static_cast<sf_count_t>(from), SEEK_SET) != static_cast<sf_count_t>(from)) return false;
  const auto rawBytes = static_cast<sf_count_t>(raw.size());
  // A short read fails the whole call, though out may already have been resized and partly filled.
  if (sf_read_raw(file_, raw.data(), rawBytes) != rawBytes) return false;
  if (asStored) return true;

  const std::size_t samples = raw.size() / sampleBytes_;
  out.resize(samples * outputSampleBytes);
  std::uint8_t* to = out.data();
  for (std::size_t i = 0; i < samples; ++i) {
    // v holds the sample's bits as a native integer, so Store writes them in the machine's order.
    const std::uint64_t v = LoadSample(&raw[i * sampleBytes_], sampleBytes_, fileIsBigEndian_);
    switch (sampleBytes_) {
      case 1: to = Store(to, static_cast<std::uint8_t>(v)); break;
      case 2: to = Store(to, static_cast<std::uint16_t>(v)); break;
      // The shift puts the 24 bits at the top of the 32, which keeps the sign and the loudness:
      // 0xFFFFFF (-1) becomes 0xFFFFFF00 (-256), the same fraction of full scale.
      case 3: to = Store(to, static_cast<std::uint32_t>(v << 8)); break;
      case 4: to = Store(to, static_cast<std::uint32_t>(v)); break;
      // The bits are first taken as the double they are, then narrowed by value.
      case 8: to = Store(to, static_cast<float>(std::bit_cast<double>(v))); break;
    }
  }
  return true;
}

void WaveFile::ReadWhole() {
  std::vector<std::uint8_t> all;
  if (Read(0, frames_, all)) whole_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(all));
  raw_ = {};  // the whole file's bytes, if it converted them
}
