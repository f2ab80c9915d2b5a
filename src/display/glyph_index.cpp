#include "display/glyph_index.h"

std::uint16_t GlyphRecordNumber(BYTE lead, BYTE trail, std::int16_t rowGap) {
  auto row = static_cast<std::uint16_t>(lead - 0xA1);
  // Rows 1 to 15 are always where a full file has them; every later row,
  // and the wrapped values of lead bytes below 0xA1, move back by the gap.
  if (row >= 15) row = static_cast<std::uint16_t>(row - rowGap);
  return static_cast<std::uint16_t>(row * 94 + trail - 0xA1);
}
