/*
 * Lays out a WAV header in memory by passing the format's numbers through a small little-endian
 * writer. The writer only moves forward and checks no bounds, so the order of the calls is the
 * layout and their sizes must add up to the array's 44 bytes.
 */
#include "platform/media/wave_stream_header.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kUnknownSize = 0xFFFFFFFF;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kIeeeFloat = 3;

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::uint8_t* at) : at_(at) {}
  void Tag(const char (&tag)[5]) { at_ = std::copy(tag, tag + 4, at_); }
  void U16(std::uint32_t v) { Bytes(v, 2); }
  void U32(std::uint32_t v) { Bytes(v, 4); }

 private:
  // Lowest byte first whatever the host's own order: 0x1234 with n = 2 gives 34 12.
  void Bytes(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) *at_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::uint8_t* at_;
};

}  // namespace

std::array<std::uint8_t, 44> WaveStreamHeader(const WaveStreamFormat& format) {
  std::array<std::uint8_t, 44> header{};
  const auto channels = static_cast<std::uint32_t>(format.channels);
  const auto blockAlign = static_cast<std::uint32_t>(format.blockAlign);
  LittleEndianWriter out(header.data());
  out.Tag("RIFF");
  out.U32(kUnknownSize);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(format.floatSamples ? kIeeeFloat : kPcm);
  out.U16(channels);
  out.U32(static_cast<std::uint32_t>(format.rate));
  out.U32(static_cast<std::uint32_t>(format.rate) * blockAlign);
  out.U16(blockAlign);
  // Bits of one sample: a 4-byte frame of 2 channels gives 4 * 8 / 2 = 16. channels must not be 0.
  out.U16(blockAlign * 8 / channels);
  out.Tag("data");
  out.U32(kUnknownSize);
  return header;
}
