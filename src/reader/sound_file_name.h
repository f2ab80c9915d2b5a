// Which chosen files Play hands to the sound device whole instead of reading.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// Paths keep their case here, so ".wav" counts as well as ".WAV".
inline bool IsSoundFile(std::string_view path) {
  constexpr std::string_view kWav = ".WAV";
  const auto same = [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; };
  return std::search(path.begin(), path.end(), kWav.begin(), kWav.end(), same) != path.end();
}
