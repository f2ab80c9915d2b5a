/*
 * Writes a minimal wave file byte by byte, low byte first whatever the host's order.
 */
#include "support/wave_writer.h"

#include <fstream>
#include <vector>

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
}

void Put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v));
  out.put(static_cast<char>(v >> 8));
}

}  // namespace

void WriteUnitBank(const std::string& path, std::size_t dataBytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto size = static_cast<std::uint32_t>(dataBytes);
  out.write("RIFF", 4);
  // 36 covers "WAVE" (4), the format chunk (24) and the data header (8); odd data adds a pad byte,
  // so 5 bytes give 42.
  Put32(out, 36 + size + (size & 1));
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);      // PCM
  Put16(out, 1);      // mono
  Put32(out, 11025);  // rate
  Put32(out, 11025);  // bytes per second
  Put16(out, 1);      // block align
  Put16(out, 8);      // bits
  out.write("data", 4);
  Put32(out, size);
  // Bytes 0 to 3199 are 0x90, the next 3200 are 0x91.
  for (std::size_t i = 0; i < dataBytes; ++i) out.put(static_cast<char>(0x90 + i / 3200));
  if (size & 1) out.put('\0');
}
