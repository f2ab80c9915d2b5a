// A run read by word: hanzi read by word with the tones people use, numbers
// read aloud, the rest as by character.
#pragma once

#include <span>
#include <vector>

#include "reader/dictionary.h"
#include "reader/number_reading.h"
#include "reader/reading_step.h"
#include "reader/tone_sandhi.h"
#include "reader/word_cut.h"
#include "reader/word_file.h"

// A digit or a sign a number is written with, which read by word does not
// end a run: the number goes on after it.
bool MayBeInANumber(const TextCharacter& c);

// Plans runs by word, keeping its buffers from run to run.
class WordRunPlanner {
 public:
  // Both must outlive the planner.
  WordRunPlanner(const DictionaryIndex& dictionary, const WordFile& words);

  // Appends the steps that read the run aloud, in text order; before is the
  // byte in front of the run. Every character's bytes go with exactly one
  // step; a syllable a number adds (百 of 123) is a spoken step with no cell.
  void Plan(std::span<const TextCharacter> run, BYTE before, std::vector<ReadingStep>& steps);

 private:
  void AddHanzi(std::span<const BYTE> text, std::size_t at, std::int16_t own, std::vector<ReadingStep>& steps);
  void AddNumber(std::span<const BYTE> text, const NumberReading& number, std::vector<ReadingStep>& steps);
  // The syllables gathered so far, as one run of tones, into their steps.
  void Finish(std::vector<ReadingStep>& steps);
  // The hanzi gathered so far become syllables, word by word.
  void CutHanzi();

  const DictionaryIndex& dictionary_;
  const WordFile& words_;
  WordCutter cutter_;
  std::vector<BYTE> bytes_;
  std::vector<Hanzi> hanzi_;
  std::vector<std::int16_t> hanziOwn_;
  std::vector<std::size_t> hanziSteps_;
  std::vector<CutWord> cut_;
  std::vector<Syllable> syllables_;
  std::vector<std::size_t> syllableSteps_;
};
