/*
 * Works from the run's end: route[i] keeps the least cost of cutting everything from i on, and the
 * first word of that cut. A walk forward from 0 then reads the words off; an empty run gives none.
 */
#include "reader/word_cut.h"

#include <cstdint>
#include <limits>

std::vector<CutWord> CutWords(const WordFile& words, std::span<const Hanzi> run) {
  struct Route {
    std::uint64_t cost = 0;
    WordMatch word{1, 0, nullptr};
  };
  std::vector<Route> route(run.size() + 1);
  std::vector<WordMatch> matches;
  for (std::size_t i = run.size(); i-- > 0;) {
    words.WordsAt(run.subspan(i), matches);
    // With a one-hanzi word at every position, each place has a path to the end.
    if (matches.empty() || matches.front().length != 1) matches.insert(matches.begin(), {1, words.UnknownCost(), nullptr});
    Route& best = route[i];
    best.cost = std::numeric_limits<std::uint64_t>::max();
    // Shortest first, so "<=" lets the longer of two equal paths win.
    for (const WordMatch& match : matches) {
      const std::uint64_t cost = match.cost + route[i + match.length].cost;
      if (cost <= best.cost) best = {cost, match};
    }
  }
  std::vector<CutWord> cut;
  for (std::size_t i = 0; i < run.size(); i += route[i].word.length)
    cut.push_back({i, route[i].word.length, route[i].word.units});
  return cut;
}
