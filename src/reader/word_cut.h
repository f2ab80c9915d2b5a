// A run of hanzi cut into words as jieba cuts without its HMM.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "reader/word_file.h"

struct CutWord {
  std::size_t start;            // in hanzi, from the run's start
  std::size_t length;
  const std::int16_t* units;    // one per hanzi; null: the characters' own readings
};

// The cheapest path through a run by the words' costs, worked out from its
// end; a single hanzi with no line of its own costs the unknown cost, and of
// two paths that cost the same the one with the longer word first wins. It
// keeps its buffers from run to run.
class WordCutter {
 public:
  explicit WordCutter(const WordFile& words) : words_(words) {}
  // The words of run, in order, into cut (cleared).
  void Cut(std::span<const Hanzi> run, std::vector<CutWord>& cut);

 private:
  struct Route {
    std::uint64_t cost = 0;
    WordMatch word{1, 0, nullptr};
  };
  const WordFile& words_;
  std::vector<Route> route_;
  std::vector<WordMatch> matches_;
};
