#include "render/syllable_names.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "reader/dictionary.h"

std::vector<std::string> SyllableNames(const std::string& dictionaryPath) {
  std::ifstream file(dictionaryPath, std::ios::binary);
  const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::string> names;
  for (const std::span<const BYTE> line : DictionaryLines(bytes)) {
    const auto end = std::find_if(line.begin(), line.end(), [](BYTE b) { return b <= ' ' || b >= 0x7F; });
    names.emplace_back(line.begin(), end);
  }
  return names;
}
