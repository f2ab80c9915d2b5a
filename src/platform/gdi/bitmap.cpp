/*
 * Keeps its own copy of a caller's monochrome pixels, one bitmap per object until DeleteObject
 * empties it for reuse.
 */
#include "platform/gdi/bitmap.h"

#include <cstring>

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
  if (!m_bits.empty() || width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1 ||
      bits == nullptr)
    return FALSE;
  m_nWidth = width;
  m_nHeight = height;
  // Rounds each row up to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
  m_nWidthBytes = (width + 15) / 16 * 2;
  m_bits.resize(static_cast<std::size_t>(m_nWidthBytes) * static_cast<std::size_t>(height));
  std::memcpy(m_bits.data(), bits, m_bits.size());
  return TRUE;
}

BOOL CBitmap::DeleteObject() {
  if (m_bits.empty()) return FALSE;
  *this = CBitmap();
  return TRUE;
}
