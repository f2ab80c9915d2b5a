// The word file beside the dictionary: what each word costs when a run of
// hanzi is cut into words, the units of the words whose readings differ from
// their characters' own, and the tone of every unit of the voice bank.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/win_types.h"

// A larger file is refused unread.
inline constexpr std::size_t kWordFileBytesAtMost = 16 << 20;

// A hanzi as its two GB2312 bytes, lead byte high, so that words compare
// as their bytes do.
using Hanzi = WORD;
constexpr Hanzi MakeHanzi(BYTE lead, BYTE trail) { return static_cast<Hanzi>(lead << 8 | trail); }

// A word of the file that a run of hanzi starts with.
struct WordMatch {
  std::size_t length;           // in hanzi
  std::uint32_t cost;
  const std::int16_t* units;    // one per hanzi; null: the characters' own readings
};

class WordFile {
 public:
  // Nothing when the header is not "SALVOREN-WORDS 1 <cost>" or any line is
  // malformed: the caller then reads by character.
  static std::optional<WordFile> Parse(std::span<const BYTE> file);

  // The cost of a single hanzi that has no line of its own.
  std::uint32_t UnknownCost() const { return unknownCost_; }

  // The words that run starts with, shortest first, into matches (cleared).
  void WordsAt(std::span<const Hanzi> run, std::vector<WordMatch>& matches) const;

  // 1-5 (5: neutral), or 0 for a unit no tone line names.
  int ToneOf(std::int16_t unit) const;
  // The unit of the same syllable in another tone; -1 when the bank lacks it.
  std::int16_t InTone(std::int16_t unit, int tone) const;

  // Bytes held for the words, their units and the tones.
  std::size_t MemoryBytes() const;

 private:
  struct Entry {
    std::uint32_t first;    // into chars_
    std::uint32_t length;   // in hanzi
    std::uint32_t cost;
    std::int32_t units;     // into units_; -1: none
  };
  // Where the words starting with one hanzi lie in entries_.
  struct Range {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
  };
  static constexpr int kRows = 0xF7 - 0xB0 + 1;
  static constexpr int kCells = 94;

  bool AddTones(std::span<const BYTE> line);
  bool AddWord(std::span<const BYTE> line);
  bool Finish();

  std::uint32_t unknownCost_ = 0;
  std::vector<Hanzi> chars_;
  std::vector<std::int16_t> units_;
  std::vector<Entry> entries_;
  std::vector<Range> firsts_;  // kRows * kCells, by the first hanzi
  // Per unit: its syllable's index in syllables_ times 8 plus its tone; -1: none.
  std::vector<std::int32_t> toneOf_;
  std::vector<std::array<std::int16_t, 5>> syllables_;
};
