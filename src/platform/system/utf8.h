// UTF-8 for the terminal: checking what the user typed, and spelling the
// program's GB2312 characters as the terminal shows them.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

// U+FFFD, which stands for a character that has no form.
inline constexpr const char* kUtf8Replacement = "\xEF\xBF\xBD";

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// The character of a GB2312 byte pair in UTF-8; U+FFFD when it has none.
// The pairs the usual texts use for the middle dot and the dash (A1A4,
// A1AA) come out as U+00B7 and U+2014.
std::string Gb2312PairToUtf8(BYTE lead, BYTE trail);
