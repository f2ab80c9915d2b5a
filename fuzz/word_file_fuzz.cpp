// Parses arbitrary bytes as a word file; what parses answers every lookup
// within itself, and cuts runs of hanzi into words that cover them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/word_cut.h"
#include "reader/word_file.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto words = WordFile::Parse({data, size});
  if (!words) return 0;
  // The input's byte pairs as a run of hanzi, whatever they are.
  std::vector<Hanzi> run;
  for (std::size_t i = 0; i + 1 < size && run.size() < 512; i += 2) run.push_back(MakeHanzi(data[i], data[i + 1]));
  std::vector<WordMatch> matches;
  for (std::size_t i = 0; i < run.size(); ++i) {
    words->WordsAt(std::span(run).subspan(i), matches);
    std::size_t previous = 0;
    for (const WordMatch& match : matches) {
      REQUIRE(match.length > previous && i + match.length <= run.size());
      previous = match.length;
      if (match.units == nullptr) continue;
      for (std::size_t k = 0; k < match.length; ++k) REQUIRE(words->ToneOf(match.units[k]) != 0);
    }
  }
  WordCutter cutter(*words);
  std::vector<CutWord> cut;
  cutter.Cut(run, cut);
  std::size_t covered = 0;
  for (const CutWord& word : cut) {
    REQUIRE(word.start == covered && word.length > 0);
    covered += word.length;
  }
  REQUIRE(covered == run.size());
  // Every unit's other tones are units of the same syllable.
  for (int unit = -1; unit < 2048; ++unit) {
    const auto u = static_cast<std::int16_t>(unit);
    const int tone = words->ToneOf(u);
    REQUIRE(tone >= 0 && tone <= 5);
    for (int other = 1; other <= 5; ++other) {
      const std::int16_t form = words->InTone(u, other);
      REQUIRE(form == -1 || (tone != 0 && words->ToneOf(form) == other && words->InTone(form, tone) == u));
    }
  }
  return 0;
}
