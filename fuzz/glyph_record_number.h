// The glyph font's record arithmetic, standing in for the display's own
// until that is part of this tree: then the target includes
// display/glyph_index.h instead and this file goes.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

inline std::uint16_t GlyphRecordNumber(BYTE lead, BYTE trail, std::int16_t rowGap) {
  auto row = static_cast<std::uint16_t>(lead - 0xA1);
  if (row >= 15) row = static_cast<std::uint16_t>(row - rowGap);
  return static_cast<std::uint16_t>(row * 94 + trail - 0xA1);
}
