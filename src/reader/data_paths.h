// Where the reader's data files are: beside the program, named after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program's path arrays (the current file, the bank path) hold this
// many characters, the terminating zero included.
inline constexpr std::size_t kPathArraySize = 80;

struct DataPaths {
  std::string dictionary;  // the syllable dictionary, .GB
  std::string bank;        // the voice bank, .WAV
  std::string words;       // the word file, .WRD
  std::string font;        // the glyph font; empty for an empty setting
};

// From programPath, the executable's path or one named after it (the help
// file's): only the file name's extension changes, so dotted directories
// keep their names. The font is the Font setting, found as the program's
// own files are.
DataPaths DataPathsOf(std::string_view programPath, const std::string& fontSetting);
