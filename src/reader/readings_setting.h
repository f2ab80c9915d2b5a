// The Readings setting ([Salvoren] Readings=, speak-render --readings):
// Words, the default, or Characters, one reading per character from the
// dictionary with ASCII digits silent, as the program read before it knew
// words.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

inline bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Any other value reads by word, as the default does.
inline bool ReadsByCharacter(std::string_view setting) { return SameWord(setting, "Characters"); }
