/*
 * Answers both questions from two bit sets, filled on first use by decoding each of the 94 by 94
 * byte pairs through iconv. Later calls are plain lookups.
 */
#include "platform/system/gb2312_table.h"

#include <bitset>
#include <string>

#include "platform/system/iconv_stream.h"

namespace {

constexpr int kCells = 94;

// The one character a pair decodes to in charset, or 0.
char32_t DecodePair(IconvStream& decoder, std::uint8_t lead, std::uint8_t trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::string out;
  // UTF-32 spends four bytes on each character, so another length means the pair did not give
  // exactly one.
  if (!decoder.ConvertWhole({pair, 2}, out) || out.size() != 4) return 0;
  const auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(out[i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

struct Tables {
  std::bitset<kCells * kCells> pairs;
  std::bitset<0x10000> forms;

  Tables() {
    IconvStream gb2312("UTF-32LE", "GB2312");
    IconvStream gbk("UTF-32LE", "GBK");
    for (char32_t c = 0; c < 0x80; ++c) forms.set(c);
    for (int row = 0; row < kCells; ++row) {
      for (int cell = 0; cell < kCells; ++cell) {
        const auto lead = static_cast<std::uint8_t>(0xA1 + row);
        const auto trail = static_cast<std::uint8_t>(0xA1 + cell);
        // GBK is consulted only for pairs GB2312 decodes, as it holds many more.
        if (DecodePair(gb2312, lead, trail) == 0) continue;
        // Row by row: B0 A1 is row 15, cell 0, so bit 15 * 94 + 0 = 1410.
        pairs.set(static_cast<std::size_t>(row * kCells + cell));
        if (const char32_t c = DecodePair(gbk, lead, trail); c != 0 && c < 0x10000) forms.set(c);
      }
    }
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

bool Gb2312Decodes(std::uint8_t lead, std::uint8_t trail) {
  // Keeps the index within the 8836 bits; a smaller lead would make it negative.
  if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return false;
  return TheTables().pairs.test(static_cast<std::size_t>((lead - 0xA1) * kCells + (trail - 0xA1)));
}

bool HasGb2312Form(char32_t c) { return c < 0x10000 && TheTables().forms.test(c); }
