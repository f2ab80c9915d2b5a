#include "reader/spoken_run.h"

#include "reader/hanzi_codes.h"
#include "reader/number_reading.h"
#include "reader/tone_sandhi.h"
#include "reader/word_cut.h"

namespace {

constexpr int kNarrowCell = 9;
constexpr int kWideCell = 18;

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

std::int16_t CellChar(std::span<const BYTE> text, std::size_t at) {
  if (static_cast<signed char>(text[at]) > 0) return text[at];
  return static_cast<std::int16_t>(text[at] | text[at + 1] << 8);
}

class RunPlanner {
 public:
  RunPlanner(const DictionaryIndex& dictionary, const WordFile& words, std::vector<PlannedStep>& steps)
      : dictionary_(dictionary), words_(words), steps_(steps) {}

  void AddHanzi(Hanzi h, std::int16_t own, std::int16_t wChar) {
    run_.push_back(h);
    runOwn_.push_back(own);
    runSteps_.push_back(steps_.size());
    steps_.push_back({kWideCell, wChar, own});
  }

  void AddNumber(std::span<const BYTE> text, const NumberReading& number) {
    CutRun();
    for (const NumberPiece& piece : number.pieces) {
      const std::int16_t unit = piece.hanzi == 0 ? -1 : NumeralReading(dictionary_, piece.hanzi);
      if (piece.cell < 0 && unit < 0) continue;
      if (unit >= 0) {
        syllables_.push_back({piece.hanzi, unit, unit, piece.wordStart, piece.digit});
        syllableSteps_.push_back(steps_.size());
      }
      if (piece.cell < 0) {
        steps_.push_back({0, 0, unit});
      } else {
        const auto cell = static_cast<std::size_t>(piece.cell);
        steps_.push_back({static_cast<signed char>(text[cell]) > 0 ? kNarrowCell : kWideCell, CellChar(text, cell), unit});
      }
    }
  }

  void Finish() {
    CutRun();
    ApplyToneSandhi(syllables_, words_);
    for (std::size_t i = 0; i < syllables_.size(); ++i) steps_[syllableSteps_[i]].unit = syllables_[i].unit;
  }

 private:
  // The hanzi gathered so far become syllables, word by word.
  void CutRun() {
    for (const CutWord& word : CutWords(words_, run_)) {
      for (std::size_t k = 0; k < word.length; ++k) {
        const std::size_t i = word.start + k;
        const std::int16_t unit = word.units != nullptr ? word.units[k] : runOwn_[i];
        syllables_.push_back({run_[i], unit, runOwn_[i], k == 0, false});
        syllableSteps_.push_back(runSteps_[i]);
      }
    }
    run_.clear();
    runOwn_.clear();
    runSteps_.clear();
  }

  const DictionaryIndex& dictionary_;
  const WordFile& words_;
  std::vector<PlannedStep>& steps_;
  std::vector<Hanzi> run_;
  std::vector<std::int16_t> runOwn_;
  std::vector<std::size_t> runSteps_;
  std::vector<Syllable> syllables_;
  std::vector<std::size_t> syllableSteps_;
};

}  // namespace

std::size_t PlanSpokenRun(std::span<const BYTE> text, BYTE before, const DictionaryIndex& dictionary,
                          const WordFile& words, std::vector<PlannedStep>& steps) {
  RunPlanner planner(dictionary, words, steps);
  std::size_t at = 0;
  while (at < text.size()) {
    const NumberReading number = ReadNumber(text.subspan(at), at == 0 ? before : text[at - 1]);
    if (number.length > 0) {
      planner.AddNumber(text.subspan(at), number);
      at += number.length;
      continue;
    }
    if (static_cast<signed char>(text[at]) > 0 || at + 1 >= text.size()) break;
    const Hanzi h = MakeHanzi(text[at], text[at + 1]);
    const std::int16_t own = OwnReading(dictionary, h);
    if (own < 0) break;
    planner.AddHanzi(h, own, CellChar(text, at));
    at += 2;
  }
  planner.Finish();
  return at;
}
