// A run of spoken text planned as it is said: hanzi read by word with the
// tones people use, numbers read aloud.
#pragma once

#include <span>
#include <vector>

#include "reader/dictionary.h"
#include "reader/word_file.h"

// One step of a planned run, for the reading loop.
struct PlannedStep {
  int cellWidth;        // pixels the ticker scrolls; 0: the unit is heard with no new cell
  std::int16_t wChar;   // the character its cell paints
  LONG unit;            // the unit heard; -1: the cell is shown silently, beginning no pause
};

// Appends to steps the run text starts with: hanzi that the dictionary holds
// and numbers, up to the first character that is silent; before is the byte
// in front of text. Returns the bytes planned, 0 when text starts silent.
std::size_t PlanSpokenRun(std::span<const BYTE> text, BYTE before, const DictionaryIndex& dictionary,
                          const WordFile& words, std::vector<PlannedStep>& steps);
