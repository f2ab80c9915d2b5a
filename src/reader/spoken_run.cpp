/*
 * Plans a run read by word. PlanRunByWords walks the run's bytes and gives numbers and hanzi with
 * a reading to RunPlanner, and any other character to PlanRun as silent. RunPlanner appends steps
 * at once, in text order, with provisional units, and remembers which step each syllable belongs
 * to. Finish cuts the gathered hanzi into words, applies the tone changes across words and numbers
 * alike, and writes the final units back, so it must run before each silent character outside a
 * number and at the end.
 */
#include "reader/spoken_run.h"

#include "display/ticker_sizes.h"
#include "reader/hanzi_codes.h"
#include "reader/number_reading.h"
#include "reader/tone_sandhi.h"
#include "reader/word_cut.h"

namespace {

constexpr Hanzi kFullWidthMinus = 0xA3AD;    // －
constexpr Hanzi kFullWidthPercent = 0xA3A5;  // ％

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

bool IsSingle(BYTE b) { return static_cast<signed char>(b) > 0; }

// The step of the character at text[at], before its unit is known.
ReadingStep CellStep(std::span<const BYTE> text, std::size_t at, LONG unit) {
  ReadingStep step;
  step.length = IsSingle(text[at]) ? 1 : 2;
  step.bytes = {static_cast<char>(text[at]), step.length == 2 ? static_cast<char>(text[at + 1]) : '\0'};
  step.character = static_cast<std::int16_t>(static_cast<BYTE>(step.bytes[0]) | static_cast<BYTE>(step.bytes[1]) << 8);
  step.cellWidth = step.length == 1 ? kCharCellWidth : kGlyphCellWidth;
  step.unit = unit;
  step.kind = unit < 0 ? ReadingStep::Kind::kSilent : ReadingStep::Kind::kSpoken;
  // Matters for silent steps alone, which here are a number's separators and unsaid zeros; hanzi
  // come with a unit.
  step.beginsPause = false;
  return step;
}

class RunPlanner {
 public:
  RunPlanner(const DictionaryIndex& dictionary, const WordFile& words, std::vector<ReadingStep>& steps)
      : dictionary_(dictionary), words_(words), steps_(steps) {}

  // Needs a complete pair at text[at]; the caller has checked that by finding its reading own.
  void AddHanzi(std::span<const BYTE> text, std::size_t at, std::int16_t own) {
    run_.push_back(MakeHanzi(text[at], text[at + 1]));
    runOwn_.push_back(own);
    // An index, taken before the push, because a pointer into steps_ would not survive the
    // vector's growth.
    runSteps_.push_back(steps_.size());
    steps_.push_back(CellStep(text, at, own));
  }

  void AddNumber(std::span<const BYTE> text, const NumberReading& number) {
    // Hanzi in front of the number must become syllables before its numerals do, or the run of
    // tones would be out of order. It also keeps a word from reaching across the number.
    CutRun();
    for (const NumberPiece& piece : number.pieces) {
      const std::int16_t unit = piece.hanzi == 0 ? -1 : NumeralReading(dictionary_, piece.hanzi);
      // With neither a cell to show nor a sound to play, the piece would be an empty step.
      if (piece.cell < 0 && unit < 0) continue;
      if (unit >= 0) {
        // Silent pieces add no syllable, so the numerals on either side of a separator stay
        // neighbours for the tone changes.
        syllables_.push_back({piece.hanzi, unit, unit, piece.wordStart, piece.digit});
        syllableSteps_.push_back(steps_.size());
      }
      if (piece.cell >= 0) {
        steps_.push_back(CellStep(text, static_cast<std::size_t>(piece.cell), unit));
      } else {
        // Length and cellWidth stay 0, so the reading loop plays the syllable without changing the
        // character shown or scrolling: the 百 of 123 is such a step.
        ReadingStep step;
        step.kind = ReadingStep::Kind::kSpoken;
        step.unit = unit;
        steps_.push_back(step);
      }
    }
  }

  // The syllables so far, as one run of tones.
  void Finish() {
    CutRun();
    ApplyToneSandhi(syllables_, words_);
    // syllables_ and syllableSteps_ are filled in pairs, so i names the same syllable in both;
    // ApplyToneSandhi must keep their number and order.
    for (std::size_t i = 0; i < syllables_.size(); ++i) steps_[syllableSteps_[i]].unit = syllables_[i].unit;
    syllables_.clear();
    syllableSteps_.clear();
  }

 private:
  // The hanzi gathered so far become syllables, word by word.
  void CutRun() {
    for (const CutWord& word : CutWords(words_, run_)) {
      for (std::size_t k = 0; k < word.length; ++k) {
        const std::size_t i = word.start + k;
        // A word without units of its own falls back to each hanzi's dictionary reading. A word at
        // start 3 of length 2 takes run_[3] and run_[4], and the first alone is marked as a word's
        // start.
        const std::int16_t unit = word.units != nullptr ? word.units[k] : runOwn_[i];
        syllables_.push_back({run_[i], unit, runOwn_[i], k == 0, false});
        syllableSteps_.push_back(runSteps_[i]);
      }
    }
    // Cleared only now, because the words' positions index these three vectors, which must stay
    // equally long.
    run_.clear();
    runOwn_.clear();
    runSteps_.clear();
  }

  const DictionaryIndex& dictionary_;
  const WordFile& words_;
  std::vector<ReadingStep>& steps_;
  std::vector<Hanzi> run_;
  std::vector<std::int16_t> runOwn_;
  std::vector<std::size_t> runSteps_;
  std::vector<Syllable> syllables_;
  std::vector<std::size_t> syllableSteps_;
};

}  // namespace

// Keeps a run open so that a number is not split between two runs. One character cannot tell
// whether a number is really there, so a plain comma passes too and is shown silently by
// PlanRunByWords.
bool MayBeInANumber(const TextCharacter& c) {
  if (c.length == 2) {
    const Hanzi h = MakeHanzi(static_cast<BYTE>(c.bytes[0]), static_cast<BYTE>(c.bytes[1]));
    return c.complete && (h == kFullWidthMinus || h == kFullWidthPercent);
  }
  const char b = c.bytes[0];
  return (b >= '0' && b <= '9') || b == ',' || b == '.' || b == ':' || b == '%' || b == '-';
}

void PlanRunByWords(std::span<const TextCharacter> run, BYTE before, const DictionaryIndex& dictionary,
                    const WordFile& words, std::vector<ReadingStep>& steps) {
  // The complete characters' bytes; a lead byte the text ends after can only
  // be the last character.
  std::vector<BYTE> bytes;
  // Leaving out an incomplete pair means that a lead byte in text always has its second byte after
  // it, which the reads of text[at + 1] rely on.
  for (const TextCharacter& c : run)
    if (c.complete) bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.begin() + c.length);
  const std::span<const BYTE> text(bytes);

  RunPlanner planner(dictionary, words, steps);
  std::size_t at = 0;
  std::size_t character = 0;  // run[character] begins at text[at]
  while (at < text.size()) {
    const NumberReading number = ReadNumber(text.subspan(at), at == 0 ? before : text[at - 1]);
    if (number.length > 0) {
      planner.AddNumber(text.subspan(at), number);
      // at counts bytes and character counts characters, so both move together: 21％ is four bytes
      // but three characters. number.length must end on a character's boundary.
      for (const std::size_t end = at + number.length; at < end; ++character) at += run[character].length;
      continue;
    }
    const std::int16_t own = IsSingle(text[at]) ? -1 : OwnReading(dictionary, MakeHanzi(text[at], text[at + 1]));
    if (own >= 0) {
      planner.AddHanzi(text, at, own);
    } else {
      // Silent as by character: the tones of what follows are heard anew.
      planner.Finish();
      PlanRun(run.subspan(character, 1), dictionary, steps);
    }
    at += run[character++].length;
  }
  planner.Finish();
  // What can be left is the lead byte kept out of text; SyllableOf refuses it, so it is shown
  // silently.
  if (character < run.size()) PlanRun(run.subspan(character), dictionary, steps);
}
