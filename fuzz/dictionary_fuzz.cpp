// Packs arbitrary bytes as a dictionary file and looks characters up in it;
// the index answers as the search does, over the packed bytes and over the
// raw ones.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "reader/dictionary.h"
#include "require.h"

namespace {

bool IsCharacterByte(BYTE b) { return b >= 0x80; }
bool IsDigit(BYTE b) { return b >= '0' && b <= '9'; }

struct Entry {
  std::size_t start;  // of its characters, from the start of the buffer
  std::size_t characterBytes;
  std::int16_t number;  // as the lookup hands it out: 16 bits, signed
};

// Reads the packed form back: character bytes then digits, both runs even,
// numbers rising, and the one zero last.
std::vector<Entry> Entries(const std::vector<BYTE>& packed) {
  REQUIRE(!packed.empty() && packed.back() == 0);
  std::vector<Entry> entries;
  std::size_t i = 0;
  std::uint64_t previous = 0;
  while (i + 1 < packed.size()) {
    const std::size_t start = i;
    while (IsCharacterByte(packed[i])) ++i;
    const std::size_t digitsStart = i;
    std::uint64_t number = 0;
    while (IsDigit(packed[i])) number = number * 10 + (packed[i++] - '0');
    const std::size_t characterBytes = digitsStart - start;
    const std::size_t digits = i - digitsStart;
    REQUIRE(characterBytes > 0 && characterBytes % 2 == 0);
    REQUIRE(digits >= 4 && digits % 2 == 0);
    REQUIRE(entries.empty() || number > previous);
    previous = number;
    entries.push_back({start, characterBytes, static_cast<std::int16_t>(static_cast<std::uint16_t>(number))});
  }
  REQUIRE(i + 1 == packed.size());
  return entries;
}

// The number of the first entry holding the pattern as a whole character, or
// as the lead byte of one; -1 when none does.
std::int16_t Expected(const std::vector<BYTE>& packed, const std::vector<Entry>& entries, const BYTE* pattern,
                      std::size_t length) {
  for (const Entry& entry : entries) {
    for (std::size_t at = entry.start; at < entry.start + entry.characterBytes; at += 2) {
      if (std::memcmp(&packed[at], pattern, length) == 0) return entry.number;
    }
  }
  return -1;
}

// A copy of exactly `size` bytes on the heap, so a read past it is caught.
std::unique_ptr<BYTE[]> Exact(const BYTE* bytes, std::size_t size) {
  auto copy = std::make_unique<BYTE[]>(size);
  if (size > 0) std::memcpy(copy.get(), bytes, size);
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<BYTE> packed = PackDictionary({data, size});
  const std::vector<Entry> entries = Entries(packed);
  const auto buffer = Exact(packed.data(), packed.size());
  const DictionaryIndex index(buffer.get());
  std::vector<BYTE> rawBytes(data, data + size);
  rawBytes.push_back(0);
  const auto raw = Exact(rawBytes.data(), rawBytes.size());
  const DictionaryIndex rawIndex(raw.get());
  const auto sameAnswer = [&](const char* pattern) {
    REQUIRE(index.Find(pattern) == SearchDictionary(buffer.get(), pattern));
    REQUIRE(rawIndex.Find(pattern) == SearchDictionary(raw.get(), pattern));
  };
  sameAnswer("");

  std::set<std::int16_t> assigned{-1};
  for (const Entry& entry : entries) assigned.insert(entry.number);
  if (entries.empty()) REQUIRE(SearchDictionary(buffer.get(), "") == -1);

  // Every character of every entry, and every pair of input bytes, is asked
  // for as the reading loop asks: a two-byte pattern, or a lead byte alone.
  std::vector<std::array<BYTE, 2>> patterns;
  for (const Entry& entry : entries) {
    for (std::size_t at = entry.start; at < entry.start + entry.characterBytes; at += 2)
      patterns.push_back({packed[at], packed[at + 1]});
  }
  for (std::size_t i = 0; i + 1 < size && patterns.size() < 4096; i += 2)
    patterns.push_back({data[i], data[i + 1]});

  for (const auto& pair : patterns) {
    // Two bytes with no terminator behind them: the search must stop at two.
    const auto twoBytes = Exact(pair.data(), 2);
    const BYTE leadOnly[2] = {pair[0], 0};
    const auto leadByte = Exact(leadOnly, 2);
    const std::int16_t whole = SearchDictionary(buffer.get(), reinterpret_cast<const char*>(twoBytes.get()));
    const std::int16_t lead = SearchDictionary(buffer.get(), reinterpret_cast<const char*>(leadByte.get()));
    sameAnswer(reinterpret_cast<const char*>(twoBytes.get()));
    sameAnswer(reinterpret_cast<const char*>(leadByte.get()));
    if (pair[0] == 0) REQUIRE(lead == (entries.empty() ? -1 : entries.front().number));
    // Other single-byte patterns may meet digits; they are only read safely.
    if (!IsCharacterByte(pair[0])) continue;
    REQUIRE(assigned.contains(lead) && assigned.contains(whole));
    REQUIRE(lead == Expected(packed, entries, pair.data(), 1));
    // A trail byte of zero ends the pattern at its lead byte.
    REQUIRE(whole == (pair[1] == 0 ? lead : Expected(packed, entries, pair.data(), 2)));
  }
  return 0;
}
