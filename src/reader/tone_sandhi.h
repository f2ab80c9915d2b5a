// Tones as people say them: 一 and 不 change with what follows, and inside a
// word a third tone before a third tone becomes a second.
#pragma once

#include <cstdint>
#include <span>

#include "reader/word_file.h"

// One syllable of a run of spoken characters.
struct Syllable {
  Hanzi hanzi;          // the character read (for a digit, its numeral)
  std::int16_t unit;    // its reading in its word, in citation tone
  std::int16_t own;     // the character's own reading
  bool wordStart;       // it begins a word
  bool digit;           // a digit read one by one
};

// Replaces the units of run by the tones heard; a tone the bank lacks keeps
// the citation unit.
void ApplyToneSandhi(std::span<Syllable> run, const WordFile& tones);
