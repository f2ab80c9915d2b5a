// Reads glyph records for arbitrary characters from arbitrary font files,
// the way the ticker does: the row gap from the length, one 32-byte read at
// the record's offset.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/glyph_index.h"
#include "memory_file.h"
#include "platform/framework/file.h"
#include "require.h"

namespace {

constexpr std::uint32_t kRowBytes = 94 * 32;
constexpr std::uint32_t kRecordBytes = kGlyphRecordBytes;
constexpr std::uint32_t kLargestOffset = 65535u * 32u;

bool IsGb2312(BYTE lead, BYTE trail) {
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

// The input: the file's length, where its few non-zero bytes lie, the
// characters, then the bytes themselves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto length = input.ConsumeIntegralInRange<std::uint32_t>(0, 96 * kRowBytes);
  const auto placedAt = input.ConsumeIntegralInRange<std::uint32_t>(0, length);
  const std::vector<std::uint8_t> characters =
      input.ConsumeBytes<std::uint8_t>(2 * input.ConsumeIntegralInRange(1, 32));
  const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();

  std::vector<std::uint8_t> font(length);
  const std::size_t placed = std::min<std::size_t>(bytes.size(), length - placedAt);
  std::copy_n(bytes.begin(), placed, font.begin() + placedAt);
  MemoryFile file(nullptr, 0);
  file.Resize(length);
  file.Write(placedAt, bytes.data(), placed);

  CFile fontFile;
  REQUIRE(fontFile.Open(file.Path().c_str(), CFile::modeRead | CFile::typeBinary) == TRUE);
  const auto wholeRows =
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(fontFile.GetLength()) / kRowBytes);
  const auto rowGap = static_cast<std::int16_t>(87 - wholeRows);

  for (std::size_t i = 0; i + 1 < characters.size(); i += 2) {
    const BYTE lead = characters[i];
    const BYTE trail = characters[i + 1];
    const std::uint32_t offset = GlyphRecordOffset(GlyphRecordNumber(lead, trail, rowGap));
    REQUIRE(offset <= kLargestOffset);
    // Every character of the code table has its record inside a file that
    // leaves out no more than the empty rows.
    if (IsGb2312(lead, trail) && rowGap >= 0 && rowGap <= 6)
      REQUIRE(offset + kRecordBytes <= wholeRows * kRowBytes);

    std::array<BYTE, kRecordBytes> record{};
    REQUIRE(fontFile.Seek(offset, CFile::begin) == offset);
    const UINT got = fontFile.Read(record.data(), kRecordBytes);
    const std::uint32_t expected = offset < length ? std::min(kRecordBytes, length - offset) : 0;
    REQUIRE(got == expected);
    if (got > 0) REQUIRE(std::equal(record.begin(), record.begin() + got, font.begin() + offset));
    REQUIRE(std::all_of(record.begin() + got, record.end(), [](BYTE b) { return b == 0; }));
  }
  return 0;
}
