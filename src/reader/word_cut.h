// A run of hanzi cut into words as jieba cuts without its HMM.
#pragma once

#include <span>
#include <vector>

#include "reader/word_file.h"

struct CutWord {
  std::size_t start;            // in hanzi, from the run's start
  std::size_t length;
  const std::int16_t* units;    // one per hanzi; null: the characters' own readings
};

// The cheapest path through run by the words' costs, worked out from its
// end; a single hanzi with no line of its own costs the unknown cost, and of
// two paths that cost the same the one with the longer word first wins.
std::vector<CutWord> CutWords(const WordFile& words, std::span<const Hanzi> run);
