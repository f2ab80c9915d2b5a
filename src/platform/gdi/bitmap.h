// CBitmap: a monochrome bitmap that a memory context can copy from.
#pragma once

#include <vector>

#include "platform/win_types.h"

class CDC;

class CBitmap {
 public:
  // Only one plane of one bit per pixel: rows top first, each padded to whole
  // 16-bit words, most significant bit leftmost. FALSE for anything else.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL DeleteObject();

 private:
  friend class CDC;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nWidthBytes = 0;
  std::vector<BYTE> m_bits;  // empty: no bitmap made
};
