// Traditional Chinese to simplified, phrase by phrase, through OpenCC's t2s.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 text with traditional characters made simplified; the text
// unchanged when OpenCC's data cannot be loaded.
std::string ToSimplifiedChinese(std::string_view utf8);
