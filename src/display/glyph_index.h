// Where the glyph font file keeps the 16 x 16 picture of a two-byte
// character: records of 32 bytes, rows of 94 records from GB2312 row 1 on,
// with rowGap rows left out just before row 16.
#pragma once

#include <cstdint>

#include "display/ticker_sizes.h"
#include "platform/win_types.h"

// In 16-bit arithmetic that wraps, so that any two bytes name some record.
std::uint16_t GlyphRecordNumber(BYTE lead, BYTE trail, std::int16_t rowGap);

constexpr std::uint32_t GlyphRecordOffset(std::uint16_t record) {
  return record * kGlyphRecordBytes;
}
