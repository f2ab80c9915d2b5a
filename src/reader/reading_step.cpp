/*
 * Turns the text's bytes into reading steps, a run at a time. Next hands out planned steps and,
 * once they are used up, has ReadRun gather characters until one ends the run or room is short.
 * The run then goes to PlanRun or, with a word file, to PlanRunByWords. before_ carries a run's
 * last byte over to the next, where it decides whether a number may start there.
 */
#include "reader/reading_step.h"

#include <algorithm>

#include "display/ticker_sizes.h"
#include "reader/spoken_run.h"

namespace {

bool HasLineFeed(const std::array<char, 2>& bytes, std::uint8_t length) {
  return std::find(bytes.begin(), bytes.begin() + length, '\n') != bytes.begin() + length;
}

// A silent character ends a run, and so does a line feed, even as the
// second byte of a pair.
bool EndsRun(const TextCharacter& c, const DictionaryIndex& dictionary, bool byWord) {
  if (HasLineFeed(c.bytes, c.length)) return true;
  return SyllableOf(c, dictionary) < 0 && !(byWord && MayBeInANumber(c));
}

}  // namespace

std::int16_t SyllableOf(const TextCharacter& c, const DictionaryIndex& dictionary) {
  if (c.length != 2 || !c.complete) return -1;
  const char pattern[3] = {c.bytes[0], c.bytes[1], 0};
  return dictionary.Find(pattern);
}

void PlanRun(std::span<const TextCharacter> run, const DictionaryIndex& dictionary,
             std::vector<ReadingStep>& steps) {
  for (const TextCharacter& c : run) {
    ReadingStep step;
    step.bytes = c.bytes;
    // The first byte is the low one: 0xB0 0xA1 becomes 0xA1B0, which is negative as an int16_t.
    step.length = c.length;
    // A single byte's second byte is zero.
    step.character = static_cast<std::int16_t>(static_cast<BYTE>(c.bytes[0]) | static_cast<BYTE>(c.bytes[1]) << 8);
    step.cellWidth = c.length == 1 ? kCharCellWidth : kGlyphCellWidth;
    step.unit = SyllableOf(c, dictionary);
    step.kind = step.unit < 0 ? ReadingStep::Kind::kSilent : ReadingStep::Kind::kSpoken;
    steps.push_back(step);
  }
}

ReadingCursor::ReadingCursor(ByteSource& text, const DictionaryIndex& dictionary, const WordFile* words)
    : text_(text), dictionary_(dictionary), words_(words) {
  const std::size_t room = words_ != nullptr ? kWordRunBytes : kRunBytes;
  run_.reserve(room);
  ahead_.reserve(room);
}

ReadingStep ReadingCursor::Next() {
  if (next_ == ahead_.size() && !ended_) ReadRun();
  // Still nothing planned after ReadRun means the text is exhausted; ended_ then keeps later calls
  // from reading it again.
  if (next_ == ahead_.size()) {
    ended_ = true;
    return {};
  }
  return ahead_[next_++];
}

void ReadingCursor::Skip() {
  if (ended_) return;
  // The search starts at next_, since a line feed already handed out belongs to a line that is
  // over.
  const auto lineFeed =
      std::find_if(ahead_.begin() + static_cast<std::ptrdiff_t>(next_), ahead_.end(),
                   [](const ReadingStep& step) { return HasLineFeed(step.bytes, step.length); });
  if (lineFeed != ahead_.end()) {
    next_ = static_cast<std::size_t>(lineFeed - ahead_.begin()) + 1;
    return;
  }
  ahead_.clear();
  next_ = 0;
  // What follows begins a line. A digit left here from the run before would keep a '-' there from
  // starting a negative number.
  before_ = '\n';
  // Byte by byte: a line feed ends the line even where it would be the
  // second byte of a pair.
  char byte = 0;
  while (text_.Read(&byte, 1) == 1 && byte != '\n') {
  }
}

void ReadingCursor::Cancel() {
  ahead_.clear();
  next_ = 0;
  ended_ = true;
}

void ReadingCursor::ReadRun() {
  ahead_.clear();
  next_ = 0;
  run_.clear();
  std::size_t bytes = 0;
  const std::size_t room = words_ != nullptr ? kWordRunBytes : kRunBytes;
  // Room for a whole pair is required before reading, because a character once read cannot be put
  // back: at 63 of 64 bytes the run stops, although a single byte would still fit.
  for (TextCharacter c; bytes + 2 <= room && ReadCharacter(c);) {
    run_.push_back(c);
    bytes += c.length;
    if (EndsRun(c, dictionary_, words_ != nullptr)) break;
  }
  if (words_ != nullptr)
    PlanRunByWords(run_, static_cast<BYTE>(before_), dictionary_, *words_, ahead_);
  else
    PlanRun(run_, dictionary_, ahead_);
  if (!run_.empty()) before_ = run_.back().bytes[run_.back().length - 1];
}

bool ReadingCursor::ReadCharacter(TextCharacter& c) {
  c = {};
  if (text_.Read(&c.bytes[0], 1) != 1) return false;
  if (static_cast<signed char>(c.bytes[0]) > 0) {
    c.length = 1;
    return true;
  }
  c.length = 2;
  if (text_.Read(&c.bytes[1], 1) != 1) {
    c.bytes[1] = 0;
    // The lone lead byte still counts as a character, so it gets its step; false is returned just
    // when not even a first byte could be read.
    c.complete = false;
  }
  return true;
}
