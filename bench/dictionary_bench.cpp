// The shipped dictionary: packing and indexing it at set-up, and looking
// characters up in it, by the linear search and through the index, one at a
// time and over a whole text, as the reading loop does. The word file:
// parsing it, the memory it takes, and the reading step over the whole text
// by word and by character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader/dictionary.h"
#include "reader/reading_step.h"
#include "reader/word_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = SPEAK_DATA_DIR;
constexpr std::size_t kTextCharacters = 100'000;

std::vector<BYTE> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<BYTE>& DictionaryFile() {
  static const std::vector<BYTE> file = ReadFile(kData / "speak.GB");
  return file;
}

const std::vector<BYTE>& Packed() {
  static const std::vector<BYTE> packed = PackDictionary(DictionaryFile());
  return packed;
}

// A character as the reading loop hands it over: two bytes and a zero.
struct Pattern {
  char bytes[4];
};

// The first character of the packed dictionary at or after `offset`.
Pattern CharacterFrom(std::size_t offset) {
  const auto& packed = Packed();
  offset &= ~std::size_t{1};  // characters begin at even distances
  while (packed[offset] < 0x80) offset += 2;
  return {{static_cast<char>(packed[offset]), static_cast<char>(packed[offset + 1]), 0, 0}};
}

// The sample texts, one after another in name order and again, cut at
// kTextCharacters characters (a byte below 0x80, or a pair).
std::vector<BYTE> SampleText() {
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(kData / "samples")) samples.push_back(entry.path());
  std::sort(samples.begin(), samples.end());
  std::vector<BYTE> all;
  for (const auto& path : samples) {
    const auto bytes = ReadFile(path);
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  std::vector<BYTE> text;
  for (std::size_t characters = 0, i = 0; characters < kTextCharacters; ++characters) {
    const std::size_t width = all[i] >= 0x80 && i + 1 < all.size() ? 2 : 1;
    text.insert(text.end(), all.begin() + static_cast<std::ptrdiff_t>(i),
                all.begin() + static_cast<std::ptrdiff_t>(i + width));
    i = (i + width) % all.size();
  }
  return text;
}

void BM_PackDictionary(benchmark::State& state) {
  const auto& file = DictionaryFile();
  for (auto _ : state) benchmark::DoNotOptimize(PackDictionary(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["packed_bytes"] = static_cast<double>(Packed().size());
}
BENCHMARK(BM_PackDictionary);

void BM_Lookup(benchmark::State& state, Pattern pattern) {
  const BYTE* packed = Packed().data();
  std::int16_t number = 0;
  for (auto _ : state) {
    number = SearchDictionary(packed, pattern.bytes);
    benchmark::DoNotOptimize(number);
  }
  state.counters["unit"] = number;
}

const DictionaryIndex& Index() {
  static const DictionaryIndex index(Packed().data());
  return index;
}

void BM_BuildIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DictionaryIndex(Packed().data()));
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMicrosecond);

void BM_IndexLookup(benchmark::State& state, Pattern pattern) {
  std::int16_t number = 0;
  for (auto _ : state) {
    number = Index().Find(pattern.bytes);
    benchmark::DoNotOptimize(number);
  }
  state.counters["unit"] = number;
}

// Every character of the text that is not a single byte, looked up.
template <typename Lookup>
void WholeText(benchmark::State& state, Lookup lookup) {
  const std::vector<BYTE> text = SampleText();
  std::int64_t lookups = 0, found = 0;
  for (auto _ : state) {
    lookups = found = 0;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] < 0x80) {
        ++i;
        continue;
      }
      const char pattern[4] = {static_cast<char>(text[i]), static_cast<char>(text[i + 1]), 0, 0};
      found += lookup(pattern) >= 0;
      ++lookups;
      i += 2;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["characters"] = kTextCharacters;
  state.counters["lookups"] = static_cast<double>(lookups);
  state.counters["found"] = static_cast<double>(found);
  state.counters["per_character"] =
      benchmark::Counter(static_cast<double>(kTextCharacters),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WholeText(benchmark::State& state) {
  const BYTE* packed = Packed().data();
  WholeText(state, [packed](const char* pattern) { return SearchDictionary(packed, pattern); });
}
BENCHMARK(BM_WholeText)->Unit(benchmark::kMillisecond);

void BM_WholeTextIndexed(benchmark::State& state) {
  WholeText(state, [](const char* pattern) { return Index().Find(pattern); });
}
BENCHMARK(BM_WholeTextIndexed)->Unit(benchmark::kMicrosecond);

const std::vector<BYTE>& WordFileBytes() {
  // Missing, it parses as no word file: those benchmarks say so and skip.
  static const std::vector<BYTE> file = fs::exists(kData / "speak.WRD") ? ReadFile(kData / "speak.WRD") : std::vector<BYTE>{};
  return file;
}

void BM_ParseWordFile(benchmark::State& state) {
  const auto& file = WordFileBytes();
  std::size_t memory = 0;
  for (auto _ : state) {
    const auto words = WordFile::Parse(file);
    if (!words) {
      state.SkipWithError("speak.WRD does not parse");
      return;
    }
    memory = words->MemoryBytes();
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["memory_bytes"] = static_cast<double>(memory);
}
BENCHMARK(BM_ParseWordFile)->Unit(benchmark::kMillisecond);

class TextInMemory final : public ByteSource {
 public:
  explicit TextInMemory(const std::vector<BYTE>& text) : text_(text) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    const std::size_t n = std::min(count, text_.size() - position_);
    std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(position_), n, buffer);
    position_ += n;
    return n;
  }

 private:
  const std::vector<BYTE>& text_;
  std::size_t position_ = 0;
};

// The reading step's every step over the text, as the reading loop takes them.
void ReadWholeText(benchmark::State& state, const WordFile* words) {
  const std::vector<BYTE> text = SampleText();
  std::int64_t spoken = 0;
  for (auto _ : state) {
    TextInMemory source(text);
    ReadingCursor cursor(source, Index(), words);
    spoken = 0;
    for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd;)
      spoken += step.kind == ReadingStep::Kind::kSpoken;
    benchmark::DoNotOptimize(spoken);
  }
  state.counters["spoken"] = static_cast<double>(spoken);
  state.counters["per_character"] =
      benchmark::Counter(static_cast<double>(kTextCharacters),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadByCharacter(benchmark::State& state) { ReadWholeText(state, nullptr); }
BENCHMARK(BM_ReadByCharacter)->Unit(benchmark::kMillisecond);

void BM_ReadByWord(benchmark::State& state) {
  static const std::optional<WordFile> words = WordFile::Parse(WordFileBytes());
  if (!words) {
    state.SkipWithError("speak.WRD does not parse");
    return;
  }
  ReadWholeText(state, &*words);
}
BENCHMARK(BM_ReadByWord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last character stands before the last entry's four digits and the zero.
  benchmark::RegisterBenchmark("BM_Lookup/found_first", BM_Lookup, CharacterFrom(0));
  benchmark::RegisterBenchmark("BM_Lookup/found_middle", BM_Lookup, CharacterFrom(Packed().size() / 2));
  benchmark::RegisterBenchmark("BM_Lookup/found_last", BM_Lookup, CharacterFrom(Packed().size() - 1 - 4 - 2));
  // Full-width comma: punctuation is in no entry, so the search runs to the end.
  benchmark::RegisterBenchmark("BM_Lookup/absent", BM_Lookup, Pattern{{'\xA3', '\xAC', 0, 0}});
  benchmark::RegisterBenchmark("BM_IndexLookup/found_last", BM_IndexLookup, CharacterFrom(Packed().size() - 1 - 4 - 2));
  benchmark::RegisterBenchmark("BM_IndexLookup/absent", BM_IndexLookup, Pattern{{'\xA3', '\xAC', 0, 0}});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
