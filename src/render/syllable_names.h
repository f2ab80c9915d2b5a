// The names of the syllables, as the dictionary's lines begin ("ni3"), for
// the terminal: only what is printed there reads them; the reader itself
// goes by the lines' numbers.
#pragma once

#include <string>
#include <vector>

// Name n is line n's first word, empty for a line that begins with none;
// nothing when the file cannot be read.
std::vector<std::string> SyllableNames(const std::string& dictionaryPath);
