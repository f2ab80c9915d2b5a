/*
 * Changes the pace of one block of sound by passing all of it through a Sonic stream made for that
 * call. TimeStretch picks the element type from the sample format, Stretch writes, flushes and
 * reads back, and the helpers turn bytes into typed samples and back again. Nothing is kept
 * between calls.
 */
#include "platform/media/time_stretch.h"

#include <sonic.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

using Stream = std::unique_ptr<std::remove_pointer_t<sonicStream>, decltype(&sonicDestroyStream)>;

template <typename T>
std::vector<T> As(const std::vector<std::uint8_t>& bytes) {
  // Whole elements only: 7 bytes make three 16-bit values and the last byte is dropped.
  std::vector<T> values(bytes.size() / sizeof(T));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

template <typename T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
  std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// Everything the stream holds once flushed; frames are Sonic's "samples".
template <typename T>
std::vector<T> Stretch(const Stream& stream, int channels, std::vector<T> in,
                       int (*write)(sonicStream, T*, int), int (*read)(sonicStream, T*, int)) {
  // Sonic counts frames, not single values: 8 values in stereo are 4 frames.
  write(stream.get(), in.data(), static_cast<int>(in.size()) / channels);
  // Sonic holds back input until it has enough to work on; without the flush the end of the sound
  // would be missing from the count below.
  sonicFlushStream(stream.get());
  std::vector<T> out(static_cast<std::size_t>(sonicSamplesAvailable(stream.get())) *
                     static_cast<std::size_t>(channels));
  const int frames = read(stream.get(), out.data(), static_cast<int>(out.size()) / channels);
  out.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  return out;
}

// Sonic takes no 32-bit integers: they go through floats of -1..1.
constexpr double kS32Scale = 2147483648.0;

std::vector<float> ToFloats(const std::vector<std::int32_t>& values) {
  std::vector<float> floats(values.size());
  // The division is done in double; narrowing to float then keeps 24 significant bits, so large
  // values lose their lowest ones.
  std::ranges::transform(values, floats.begin(), [](std::int32_t v) { return static_cast<float>(v / kS32Scale); });
  return floats;
}

std::vector<std::int32_t> FromFloats(const std::vector<float>& floats) {
  std::vector<std::int32_t> values(floats.size());
  std::ranges::transform(floats, values.begin(), [](float f) {
    // Full scale 1.0 scales to 2147483648, one more than an int32 holds, and converting that would
    // be undefined; the clamp makes it 2147483647.
    const double scaled = std::clamp(std::round(f * kS32Scale), -kS32Scale, kS32Scale - 1);
    return static_cast<std::int32_t>(scaled);
  });
  return values;
}

}  // namespace

std::vector<std::uint8_t> TimeStretch(const AudioFormat& format, std::vector<std::uint8_t> samples, int percent) {
  if (percent == kNormalSpeed || samples.empty()) return samples;
  const Stream stream(sonicCreateStream(format.rate, format.channels), &sonicDestroyStream);
  if (!stream) return samples;
  // The cast comes before the division, which in integers would lose the fraction.
  sonicSetSpeed(stream.get(), static_cast<float>(percent) / kNormalSpeed);
  const int channels = format.channels;
  switch (format.type) {
    case SampleType::U8:
      return Stretch(stream, channels, std::move(samples), sonicWriteUnsignedCharToStream,
                     sonicReadUnsignedCharFromStream);
    case SampleType::S16:
      return Bytes(Stretch(stream, channels, As<short>(samples), sonicWriteShortToStream, sonicReadShortFromStream));
    case SampleType::S32:
      return Bytes(FromFloats(Stretch(stream, channels, ToFloats(As<std::int32_t>(samples)), sonicWriteFloatToStream,
                                      sonicReadFloatFromStream)));
    case SampleType::F32:
      return Bytes(Stretch(stream, channels, As<float>(samples), sonicWriteFloatToStream, sonicReadFloatFromStream));
  }
  return samples;
}
