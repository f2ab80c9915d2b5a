// Device contexts: what painting draws through.
#pragma once

#include <memory>

#include "platform/win_types.h"

class CBitmap;

// Raster operation of BitBlt: the destination becomes the inverse of the source.
inline constexpr DWORD NOTSRCCOPY = 0x00330008;

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Every context draws with the defaults of a fresh one: black text on
  // opaque white cells in the system font, placed by the top-left corner.
  BOOL TextOut(int x, int y, const char* text, int count);
  // Copies from a memory context's bitmap: a 1 bit takes the background
  // colour and a 0 bit the text colour, before the raster operation.
  BOOL BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);

  // Makes this a memory context, for copying bitmaps to pDC's display.
  BOOL CreateCompatibleDC(CDC* pDC);
  // Returns what was selected before (nullptr: nothing, or not a memory context).
  CBitmap* SelectObject(CBitmap* pBitmap);
  BOOL DeleteDC();

  struct DrawState;  // private to the platform

 protected:
  std::unique_ptr<DrawState> m_pState;
};
