/*
 * Parses the word file into flat arrays and answers lookups from them. Parse sends each line to
 * AddTones or AddWord, and Finish then checks the units against the tones and indexes the words by
 * first hanzi. WordsAt relies on that index and on the byte order AddWord enforces; ToneOf and
 * InTone read the tables AddTones fills. A failure at any line gives up the whole object, so a
 * half-added entry is never seen.
 */
#include "reader/word_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

std::string_view AsText(std::span<const BYTE> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The line's fields, split at single blanks; an empty field is malformed.
bool SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    // At the last field blank is npos, and the count is then large enough for substr to take all
    // that is left. An empty line, a doubled blank or a trailing one gives an empty field and
    // fails.
    const std::string_view field = line.substr(start, blank - start);
    if (field.empty()) return false;
    fields.push_back(field);
    if (blank == std::string_view::npos) return true;
    start = blank + 1;
  }
}

template <typename Number>
bool ParseNumber(std::string_view field, Number& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the field and fit the type: for a 16-bit unit 40000 is out of range,
  // "12x" stops early, and "-5" parses but is below zero.
  return error == std::errc() && end == field.data() + field.size() && value >= 0;
}

// The same bounds size firsts_, so a hanzi that passes here has an index inside that table.
bool IsWordHanzi(BYTE lead, BYTE trail) { return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE; }

}  // namespace

std::optional<WordFile> WordFile::Parse(std::span<const BYTE> file) {
  WordFile words;
  words.firsts_.resize(kRows * kCells);
  std::vector<std::string_view> fields;
  bool header = true;
  for (std::size_t start = 0; start < file.size();) {
    const std::string_view rest = AsText(file.subspan(start));
    const std::size_t end = rest.find("\r\n");
    // The last line needs its CR LF too.
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = rest.substr(0, end);
    start += end + 2;
    if (header) {
      header = false;
      if (!SplitFields(line, fields) || fields.size() != 3 || fields[0] != "SALVOREN-WORDS" || fields[1] != "1" ||
          !ParseNumber(fields[2], words.unknownCost_))
        return std::nullopt;
      continue;
    }
    const std::span<const BYTE> bytes(reinterpret_cast<const BYTE*>(line.data()), line.size());
    // "T " cannot be the start of a word, whose first byte is at least 0xB0. Tone lines may stand
    // before, between or after the words.
    const bool ok = line.starts_with("T ") ? words.AddTones(bytes) : words.AddWord(bytes);
    if (!ok) return std::nullopt;
  }
  // The header flag is still set when the file is empty.
  if (header || !words.Finish()) return std::nullopt;
  return words;
}

// A line is "T" and five fields, the syllable's units in tones 1 to 5, with "-" for a tone it
// lacks.
bool WordFile::AddTones(std::span<const BYTE> line) {
  std::vector<std::string_view> fields;
  if (!SplitFields(AsText(line), fields) || fields.size() != 6) return false;
  std::array<std::int16_t, 5> units{};
  const auto syllable = static_cast<std::int32_t>(syllables_.size());
  for (int tone = 1; tone <= 5; ++tone) {
    const std::string_view field = fields[static_cast<std::size_t>(tone)];
    std::int16_t& unit = units[static_cast<std::size_t>(tone - 1)];
    if (field == "-") {
      unit = -1;
      continue;
    }
    if (!ParseNumber(field, unit)) return false;
    const auto index = static_cast<std::size_t>(unit);
    if (toneOf_.size() <= index) toneOf_.resize(index + 1, -1);
    if (toneOf_[index] != -1) return false;  // a unit stands on one tone line only
    // Tones stay below 8, so both parts come back out: syllable 3 in tone 4 is 28, and 28 / 8 = 3,
    // 28 % 8 = 4.
    toneOf_[index] = syllable * 8 + tone;
  }
  // Added last, at the index the units above were given.
  syllables_.push_back(units);
  return true;
}

// A line is the word, its cost and, optionally, one unit per hanzi: a word of two hanzi has two
// fields or four.
bool WordFile::AddWord(std::span<const BYTE> line) {
  std::vector<std::string_view> fields;
  if (!SplitFields(AsText(line), fields) || fields.size() < 2) return false;
  const std::string_view word = fields[0];
  if (word.size() % 2 != 0) return false;
  const std::size_t length = word.size() / 2;
  Entry entry{static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(length), 0, -1};
  for (std::size_t i = 0; i < word.size(); i += 2) {
    const auto lead = static_cast<BYTE>(word[i]);
    const auto trail = static_cast<BYTE>(word[i + 1]);
    if (!IsWordHanzi(lead, trail)) return false;
    chars_.push_back(MakeHanzi(lead, trail));
  }
  if (!ParseNumber(fields[1], entry.cost)) return false;
  if (fields.size() > 2) {
    if (fields.size() != 2 + length) return false;
    entry.units = static_cast<std::int32_t>(units_.size());
    for (std::size_t i = 2; i < fields.size(); ++i) {
      std::int16_t unit = 0;
      if (!ParseNumber(fields[i], unit)) return false;
      units_.push_back(unit);
    }
  }
  if (!entries_.empty()) {
    // Sorted by bytes, each word once: the lookup searches by halves.
    const Entry& last = entries_.back();
    const auto previous = std::span(chars_).subspan(last.first, last.length);
    const auto current = std::span(chars_).subspan(entry.first, entry.length);
    // Strictly less, so a repeated word fails as well as one out of order. A word sorts before the
    // longer words it begins, which WordsAt depends on.
    if (!std::lexicographical_compare(previous.begin(), previous.end(), current.begin(), current.end())) return false;
  }
  entries_.push_back(entry);
  return true;
}

// Runs after the last line, since a word may name a unit whose tone line comes later.
bool WordFile::Finish() {
  // Every unit a word names must have a tone, so that the bank holds it.
  for (const std::int16_t unit : units_)
    if (ToneOf(unit) == 0) return false;
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Hanzi first = chars_[entries_[i].first];
    // Row times 94 plus cell: 0xB0A1 goes to 0, 0xB1A2 to 1 * 94 + 1 = 95. The words are sorted,
    // so those sharing a first hanzi are neighbours and one range holds them.
    Range& range = firsts_[static_cast<std::size_t>(((first >> 8) - 0xB0) * kCells + ((first & 0xFF) - 0xA1))];
    if (range.begin == range.end) range.begin = i;
    range.end = i + 1;
  }
  return true;
}

void WordFile::WordsAt(std::span<const Hanzi> run, std::vector<WordMatch>& matches) const {
  matches.clear();
  if (run.empty() || !IsWordHanzi(static_cast<BYTE>(run[0] >> 8), static_cast<BYTE>(run[0] & 0xFF))) return;
  const Range range = firsts_[static_cast<std::size_t>(((run[0] >> 8) - 0xB0) * kCells + ((run[0] & 0xFF) - 0xA1))];
  auto begin = entries_.begin() + range.begin;
  auto end = entries_.begin() + range.end;
  // [begin, end) holds the words that start with run's first k hanzi; the
  // one that is exactly those k sorts first.
  for (std::size_t k = 1; begin != end; ++k) {
    // No word in the range is shorter than k. Once the one of length k is passed, the rest have a
    // hanzi at index k, so the searches below stay within each word.
    if (begin->length == k) {
      // The pointer leads into units_, so it must not outlive the word file.
      matches.push_back({k, begin->cost, begin->units < 0 ? nullptr : units_.data() + begin->units});
      ++begin;
    }
    if (k == run.size()) break;
    const auto at = [&](const Entry& entry) { return chars_[entry.first + k]; };
    // Narrows the range to the words whose next hanzi is run[k]; when there are none, begin meets
    // end and the loop stops.
    begin = std::lower_bound(begin, end, run[k], [&](const Entry& e, Hanzi h) { return at(e) < h; });
    end = std::upper_bound(begin, end, run[k], [&](Hanzi h, const Entry& e) { return h < at(e); });
  }
}

int WordFile::ToneOf(std::int16_t unit) const {
  if (unit < 0 || static_cast<std::size_t>(unit) >= toneOf_.size() || toneOf_[static_cast<std::size_t>(unit)] < 0)
    return 0;
  return toneOf_[static_cast<std::size_t>(unit)] % 8;
}

std::int16_t WordFile::InTone(std::int16_t unit, int tone) const {
  if (ToneOf(unit) == 0 || tone < 1 || tone > 5) return -1;
  // ToneOf has already shown that unit is within toneOf_ and belongs to a syllable.
  const auto syllable = static_cast<std::size_t>(toneOf_[static_cast<std::size_t>(unit)] / 8);
  return syllables_[syllable][static_cast<std::size_t>(tone - 1)];
}

std::size_t WordFile::MemoryBytes() const {
  // Capacity rather than size, to count the room allocated and not just the part in use.
  return chars_.capacity() * sizeof(Hanzi) + units_.capacity() * sizeof(std::int16_t) +
         entries_.capacity() * sizeof(Entry) + firsts_.capacity() * sizeof(Range) +
         toneOf_.capacity() * sizeof(std::int32_t) + syllables_.capacity() * sizeof(syllables_[0]);
}
