// The ticker's cells and the glyph font file's rows, in pixels and bytes.
#pragma once

#include <cstdint>

inline constexpr int kCellTop = 9;          // every character hangs from this row
inline constexpr int kCharCellWidth = 9;    // a single-byte character's cell
inline constexpr int kGlyphCellWidth = 18;  // a glyph and two columns of background
inline constexpr int kGlyphSize = 16;       // a glyph is this many dots across and down

inline constexpr std::uint32_t kGlyphRecordBytes = 32;
// GB2312 rows 1 to 87 are the rows a full font file holds.
inline constexpr std::uint16_t kFontRows = 87;
// A row of the font file: a record for each of the 94 cells of a GB2312 row.
inline constexpr std::uint32_t kFontRowBytes = 94 * kGlyphRecordBytes;
static_assert(kFontRowBytes == 3008);
