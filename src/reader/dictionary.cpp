#include "reader/dictionary.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kLineMax = 199;

bool IsCharacterByte(BYTE b) { return b >= 0x80; }

// At least four digits, and an even count, so entries stay even.
void AppendNumber(std::vector<BYTE>& out, unsigned n) {
  char digits[24];
  int len = std::snprintf(digits, sizeof digits, "%04u", n);
  if (len % 2 != 0) len = std::snprintf(digits, sizeof digits, "%0*u", len + 1, n);
  out.insert(out.end(), digits, digits + len);
}

// What a pattern found at an even distance answers: the number after the
// rest of its entry's characters, read as blanks, a sign and decimal digits,
// kept to 16 bits.
std::int16_t NumberAfter(std::string_view haystack, std::size_t i) {
  while (i < haystack.size() && IsCharacterByte(static_cast<BYTE>(haystack[i]))) ++i;
  while (i < haystack.size() && (haystack[i] == ' ' || haystack[i] == '\t')) ++i;
  bool negative = false;
  if (i < haystack.size() && (haystack[i] == '+' || haystack[i] == '-')) negative = haystack[i++] == '-';
  std::uint32_t value = 0;
  for (; i < haystack.size() && haystack[i] >= '0' && haystack[i] <= '9'; ++i)
    value = value * 10 + static_cast<std::uint32_t>(haystack[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

std::vector<std::span<const BYTE>> DictionaryLines(std::span<const BYTE> file) {
  std::vector<std::span<const BYTE>> lines;
  for (std::size_t pos = 0; pos < file.size();) {
    const auto rest = file.subspan(pos, std::min(kLineMax, file.size() - pos));
    const auto lf = std::find(rest.begin(), rest.end(), BYTE{0x0A});
    lines.push_back(rest.first(lf == rest.end() ? rest.size() : static_cast<std::size_t>(lf - rest.begin()) + 1));
    pos += lines.back().size();
  }
  return lines;
}

std::vector<BYTE> PackDictionary(std::span<const BYTE> file) {
  std::vector<BYTE> packed;
  unsigned number = 0;
  for (const std::span<const BYTE> line : DictionaryLines(file)) {

    // The tail runs from the first byte outside 0x01-0x7F to a zero or the line's end.
    const auto tailStart = std::find_if(line.begin(), line.end(), [](BYTE b) { return b == 0 || b >= 0x80; });
    const auto tailEnd = std::find(tailStart, line.end(), BYTE{0});
    const auto tailLength = static_cast<std::size_t>(tailEnd - tailStart);
    const auto characters = std::span<const BYTE>(tailStart, tailLength >= 2 ? tailLength - 2 : 0);

    const std::size_t entryStart = packed.size();
    for (std::size_t i = 0; i + 1 < characters.size();) {
      if (IsCharacterByte(characters[i]) && IsCharacterByte(characters[i + 1])) {
        packed.push_back(characters[i]);
        packed.push_back(characters[i + 1]);
        i += 2;
      } else {
        ++i;
      }
    }
    if (packed.size() > entryStart) AppendNumber(packed, number);
    ++number;
  }
  packed.push_back(0);
  return packed;
}

std::int16_t SearchDictionary(const BYTE* packed, const char* pattern) {
  const std::string_view haystack(reinterpret_cast<const char*>(packed));
  if (haystack.empty()) return -1;
  const std::string_view needle(pattern, strnlen(pattern, 2));
  for (std::size_t from = 0;;) {
    const std::size_t at = haystack.find(needle, from);
    if (at == std::string_view::npos) return -1;
    // An odd distance straddles two characters; look again one byte on.
    if (at % 2 != 0) {
      from = at + 1;
      continue;
    }
    return NumberAfter(haystack, at + needle.size());
  }
}

DictionaryIndex::DictionaryIndex(const BYTE* packed) {
  byte_.fill(-1);
  const std::string_view haystack(reinterpret_cast<const char*>(packed));
  if (haystack.empty()) return;
  empty_ = NumberAfter(haystack, 0);
  // The first occurrence at an even distance answers; later ones are passed over.
  std::bitset<256> byteSeen;
  std::bitset<256 * 256> pairSeen;
  for (std::size_t at = 0; at < haystack.size(); at += 2) {
    const auto first = static_cast<BYTE>(haystack[at]);
    if (!byteSeen[first]) {
      byteSeen[first] = true;
      byte_[first] = NumberAfter(haystack, at + 1);
    }
    if (at + 1 == haystack.size()) break;
    const auto second = static_cast<BYTE>(haystack[at + 1]);
    if (pairSeen[first * 256u + second]) continue;
    pairSeen[first * 256u + second] = true;
    if (pairs_[first] == nullptr) {
      pairs_[first] = std::make_unique<Row>();
      pairs_[first]->fill(-1);
    }
    (*pairs_[first])[second] = NumberAfter(haystack, at + 2);
  }
}

std::int16_t DictionaryIndex::Find(const char* pattern) const {
  // strnlen(pattern, 2), without a call for every character read.
  const std::size_t length = pattern[0] == 0 ? 0 : pattern[1] == 0 ? 1 : 2;
  if (length == 0) return empty_;
  const auto first = static_cast<BYTE>(pattern[0]);
  if (length == 1) return byte_[first];
  const Row* row = pairs_[first].get();
  return row == nullptr ? -1 : (*row)[static_cast<BYTE>(pattern[1])];
}
