#include "reader/word_cut.h"

#include <limits>

void WordCutter::Cut(std::span<const Hanzi> run, std::vector<CutWord>& cut) {
  route_.assign(run.size() + 1, Route{});
  for (std::size_t i = run.size(); i-- > 0;) {
    words_.WordsAt(run.subspan(i), matches_);
    if (matches_.empty() || matches_.front().length != 1)
      matches_.insert(matches_.begin(), {1, words_.UnknownCost(), nullptr});
    Route& best = route_[i];
    best.cost = std::numeric_limits<std::uint64_t>::max();
    // Shortest first, so "<=" lets the longer of two equal paths win.
    for (const WordMatch& match : matches_) {
      const std::uint64_t cost = match.cost + route_[i + match.length].cost;
      if (cost <= best.cost) best = {cost, match};
    }
  }
  cut.clear();
  for (std::size_t i = 0; i < run.size(); i += route_[i].word.length)
    cut.push_back({i, route_[i].word.length, route_[i].word.units});
}
