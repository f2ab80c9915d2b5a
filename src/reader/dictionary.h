// The syllable dictionary in memory: each line's characters followed by the
// line's number in decimal, entries back to back, one zero at the end.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/win_types.h"

// Lines are read as up to 199 bytes through the next LF. A line's
// characters start at its first byte outside 0x01-0x7F; its last two bytes
// (the CR LF) are dropped. Only whole two-byte characters are kept, so every
// entry has even length, and a line without one adds nothing but still
// takes its number.
std::vector<BYTE> PackDictionary(std::span<const BYTE> file);

// The file's lines as PackDictionary reads and numbers them: line n is the
// syllable number n.
std::vector<std::span<const BYTE>> DictionaryLines(std::span<const BYTE> file);

// The number of the first entry holding pattern (a zero-terminated string of
// at most two bytes) at an even distance from the start, or -1.
std::int16_t SearchDictionary(const BYTE* packed, const char* pattern);

// SearchDictionary's answer for every pattern, worked out in one pass over
// the packed dictionary, so that a lookup is a table read.
class DictionaryIndex {
 public:
  explicit DictionaryIndex(const BYTE* packed);
  // SearchDictionary(packed, pattern), for the packed dictionary as it was.
  std::int16_t Find(const char* pattern) const;

 private:
  using Row = std::array<std::int16_t, 256>;
  std::int16_t empty_ = -1;  // the empty pattern
  Row byte_;                 // a pattern of one byte
  // Two bytes, by the first; a byte no pair at an even distance starts with
  // has no row.
  std::array<std::unique_ptr<Row>, 256> pairs_;
};
