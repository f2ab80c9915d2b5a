/*
 * Turns a run into steps in two passes. Plan appends each step in text order with a first unit,
 * while hanzi and number syllables gather in the buffers. CutHanzi turns gathered hanzi into
 * syllables by word, and Finish applies the tones and writes the final units back into the steps.
 * Finish runs at each silent character and at the run's end, and leaves the buffers empty for the
 * next run.
 */
#include "reader/word_run_planner.h"

#include "display/ticker_sizes.h"
#include "reader/hanzi_codes.h"

namespace {

std::int16_t OwnReading(const DictionaryIndex& dictionary, Hanzi h) {
  const char pattern[3] = {static_cast<char>(h >> 8), static_cast<char>(h & 0xFF), 0};
  return dictionary.Find(pattern);
}

// A numeral the dictionary lacks is said as the one it stands for.
std::int16_t NumeralReading(const DictionaryIndex& dictionary, Hanzi h) {
  const std::int16_t unit = OwnReading(dictionary, h);
  if (unit < 0 && h == hanzi::kLiang) return OwnReading(dictionary, hanzi::kDigits[2]);
  return unit;
}

// True for 0x01 to 0x7F; zero and bytes from 0x80 up are not single.
bool IsSingle(BYTE b) { return static_cast<signed char>(b) > 0; }

// The step of the character at text[at], before its unit is known.
ReadingStep CellStep(std::span<const BYTE> text, std::size_t at, LONG unit) {
  ReadingStep step;
  step.length = IsSingle(text[at]) ? 1 : 2;
  step.bytes = {static_cast<char>(text[at]), step.length == 2 ? static_cast<char>(text[at + 1]) : '\0'};
  // First byte low, second byte high, the reverse of a Hanzi: bytes 0xB0 0xA1 become 0xA1B0.
  step.character = static_cast<std::int16_t>(static_cast<BYTE>(step.bytes[0]) | static_cast<BYTE>(step.bytes[1]) << 8);
  step.cellWidth = step.length == 1 ? kCharCellWidth : kGlyphCellWidth;
  step.unit = unit;
  step.kind = unit < 0 ? ReadingStep::Kind::kSilent : ReadingStep::Kind::kSpoken;
  step.beginsPause = false;
  return step;
}

}  // namespace

bool MayBeInANumber(const TextCharacter& c) {
  if (c.length == 2) {
    const Hanzi h = MakeHanzi(static_cast<BYTE>(c.bytes[0]), static_cast<BYTE>(c.bytes[1]));
    // A lead byte without its trail byte cannot be compared, hence the test for complete.
    return c.complete && (h == hanzi::kFullWidthMinus || h == hanzi::kFullWidthPercent);
  }
  const char b = c.bytes[0];
  return (b >= '0' && b <= '9') || b == ',' || b == '.' || b == ':' || b == '%' || b == '-';
}

WordRunPlanner::WordRunPlanner(const DictionaryIndex& dictionary, const WordFile& words)
    : dictionary_(dictionary), words_(words), cutter_(words) {}

void WordRunPlanner::Plan(std::span<const TextCharacter> run, BYTE before, std::vector<ReadingStep>& steps) {
  // The complete characters' bytes; a lead byte the text ends after can only
  // be the last character.
  bytes_.clear();
  for (const TextCharacter& c : run)
    if (c.complete) bytes_.insert(bytes_.end(), c.bytes.begin(), c.bytes.begin() + c.length);
  const std::span<const BYTE> text(bytes_);

  std::size_t at = 0;
  std::size_t character = 0;  // run[character] begins at text[at]
  while (at < text.size()) {
    // ReadNumber is shown the byte in front as well, which for the first character comes from
    // outside the run.
    const NumberReading number = ReadNumber(text.subspan(at), at == 0 ? before : text[at - 1]);
    if (number.length > 0) {
      AddNumber(text.subspan(at), number, steps);
      // The number's length is in bytes, so character moves along with at to keep the two on the
      // same place.
      for (const std::size_t end = at + number.length; at < end; ++character) at += run[character].length;
      continue;
    }
    const std::int16_t own = IsSingle(text[at]) ? -1 : OwnReading(dictionary_, MakeHanzi(text[at], text[at + 1]));
    if (own >= 0) {
      AddHanzi(text, at, own, steps);
    } else {
      // Silent as by character: the tones of what follows are heard anew.
      Finish(steps);
      // Comes after Finish, so the syllables before this character are settled without those after
      // it.
      PlanRun(run.subspan(character, 1), dictionary_, steps);
    }
    at += run[character++].length;
  }
  Finish(steps);
  // What is left is the incomplete character that was kept out of bytes_.
  if (character < run.size()) PlanRun(run.subspan(character), dictionary_, steps);
}

void WordRunPlanner::AddHanzi(std::span<const BYTE> text, std::size_t at, std::int16_t own,
                              std::vector<ReadingStep>& steps) {
  hanzi_.push_back(MakeHanzi(text[at], text[at + 1]));
  hanziOwn_.push_back(own);
  // An index, not a pointer, because steps may reallocate as it grows.
  hanziSteps_.push_back(steps.size());
  // The own reading stands in until Finish. It is not negative, so the step is already marked
  // spoken, and Finish changes the unit alone.
  steps.push_back(CellStep(text, at, own));
}

void WordRunPlanner::AddNumber(std::span<const BYTE> text, const NumberReading& number,
                               std::vector<ReadingStep>& steps) {
  // The hanzi in front of the number must become syllables first, or they would land after it in
  // syllables_; it also keeps a word from being cut across the number.
  CutHanzi();
  for (const NumberPiece& piece : number.pieces) {
    const std::int16_t unit = piece.hanzi == 0 ? -1 : NumeralReading(dictionary_, piece.hanzi);
    // With neither a cell to show nor a unit to say, the piece leaves no step. One with a cell but
    // no unit still gets a silent step, so its bytes are not lost.
    if (piece.cell < 0 && unit < 0) continue;
    if (unit >= 0) {
      syllables_.push_back({piece.hanzi, unit, unit, piece.wordStart, piece.digit});
      syllableSteps_.push_back(steps.size());
    }
    if (piece.cell >= 0) {
      steps.push_back(CellStep(text, static_cast<std::size_t>(piece.cell), unit));
    } else {
      ReadingStep step;
      step.kind = ReadingStep::Kind::kSpoken;
      step.unit = unit;
      steps.push_back(step);
    }
  }
}

void WordRunPlanner::Finish(std::vector<ReadingStep>& steps) {
  CutHanzi();
  ApplyToneSandhi(syllables_, words_);
  // syllables_ and syllableSteps_ run in parallel: entry i of one belongs to the step named by
  // entry i of the other.
  for (std::size_t i = 0; i < syllables_.size(); ++i) steps[syllableSteps_[i]].unit = syllables_[i].unit;
  syllables_.clear();
  syllableSteps_.clear();
}

void WordRunPlanner::CutHanzi() {
  cutter_.Cut(hanzi_, cut_);
  for (const CutWord& word : cut_) {
    for (std::size_t k = 0; k < word.length; ++k) {
      const std::size_t i = word.start + k;
      const std::int16_t unit = word.units != nullptr ? word.units[k] : hanziOwn_[i];
      // The own reading goes along beside the word's, since the tone rules fall back on it when
      // the word's syllable is neutral.
      syllables_.push_back({hanzi_[i], unit, hanziOwn_[i], k == 0, false});
      syllableSteps_.push_back(hanziSteps_[i]);
    }
  }
  hanzi_.clear();
  hanziOwn_.clear();
  hanziSteps_.clear();
}
