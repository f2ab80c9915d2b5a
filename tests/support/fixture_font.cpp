/*
 * Generates numbered glyph records and strings them together in order.
 */
#include "support/fixture_font.h"

std::string RecordOf(int k) {
  std::string record(32, '\0');
  // High byte first: record 300 starts 0x01, 0x2C.
  record[0] = static_cast<char>(k >> 8);
  record[1] = static_cast<char>(k & 0xFF);
  for (int i = 2; i < 32; ++i) record[i] = static_cast<char>((k + i * 37) & 0xFF);
  return record;
}

std::string FixtureFont(int records) {
  std::string font;
  for (int k = 0; k < records; ++k) font += RecordOf(k);
  return font;
}
