// A glyph font whose records are easy to tell apart.
#pragma once

#include <string>

#include "display/ticker_sizes.h"
inline constexpr int kRecords87 = kFontRows * kFontRowRecords;  // records in a full font file

// Record k: its number in the top row, then bytes that differ from record to record.
std::string RecordOf(int k);
// The first `records` records back to back.
std::string FixtureFont(int records);
