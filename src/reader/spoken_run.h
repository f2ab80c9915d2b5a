// A run read by word: hanzi read by word with the tones people use, numbers
// read aloud, the rest as by character.
#pragma once

#include <span>
#include <vector>

#include "reader/dictionary.h"
#include "reader/reading_step.h"
#include "reader/word_file.h"

// A digit or a sign a number is written with, which read by word does not
// end a run: the number goes on after it.
bool MayBeInANumber(const TextCharacter& c);

// Appends the steps that read the run aloud, in text order; before is the
// byte in front of the run. Every character's bytes go with exactly one
// step; a syllable a number adds (百 of 123) is a spoken step with no cell.
void PlanRunByWords(std::span<const TextCharacter> run, BYTE before, const DictionaryIndex& dictionary,
                    const WordFile& words, std::vector<ReadingStep>& steps);
