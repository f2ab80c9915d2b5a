// Assigns a key in an arbitrary profile text and reads it and its
// neighbours back. Values, keys and sections with line breaks are fed too:
// they must be refused, or they would plant lines of their own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/profile.h"
#include "require.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Trimmed(std::string_view s) { return s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back())); }

bool OnOneLine(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

// What a "key=value" line written gives back unchanged.
bool ReadsBack(std::string_view value) {
  const bool quoted =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  return Trimmed(value) && !quoted && value.size() <= kProfileValueMax;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Names the text itself uses: what stands in brackets, and before an "=".
void NamesIn(std::string_view text, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    if (line.size() >= 2 && line.front() == '[') {
      sections.emplace_back(Trim(line.substr(1, line.find(']') - 1)));
    } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
      keys.emplace_back(Trim(line.substr(0, eq)));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(40);
  const std::string key = input.ConsumeRandomLengthString(40);
  const std::string value = input.ConsumeRandomLengthString(300);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::optional<std::string> written = ProfileAssign(text, section, key, value);
  if (!OnOneLine(section) || !OnOneLine(key) || !OnOneLine(value)) {
    REQUIRE(!written);
    return 0;
  }
  // The other names the format cannot hold are refused as well.
  if (!written) return 0;
  // Untrimmed names are the trimmed ones: skip those rather than match them.
  if (!Trimmed(section) || !Trimmed(key)) return 0;
  if (ReadsBack(value)) REQUIRE(ProfileLookup(*written, section, key) == value);

  std::vector<std::string> sections{section}, keys{key};
  NamesIn(text, sections, keys);
  for (std::size_t s = 0; s < sections.size() && s < 16; ++s) {
    for (std::size_t k = 0; k < keys.size() && k < 16; ++k) {
      if (SameName(sections[s], section) && SameName(keys[k], key)) continue;
      REQUIRE(ProfileLookup(*written, sections[s], keys[k]) == ProfileLookup(text, sections[s], keys[k]));
    }
  }
  return 0;
}
