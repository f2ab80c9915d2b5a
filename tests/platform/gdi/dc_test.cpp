// Drawing through device contexts onto a window's surface.
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/framework/native_window.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/bitmap.h"
#include "support/pixel_picture.h"

namespace {

// The surface's first colour, also handed to Picture as the background, so untouched pixels come
// out as spaces and differ from painted black (#) and white (.).
const QColor kWindow(0xC0, 0xD8, 0xF0);

// A window that is nothing but a surface.
class SurfaceWnd : public CWnd {
 public:
  explicit SurfaceWnd(QSize size) {
    // The NativeWindow is attached first because the surface belongs to it and is reached through
    // m_pNative.
    Attach(std::make_unique<NativeWindow>(nullptr));
    m_pNative->surface = std::make_unique<Surface>(size, kWindow);
  }
  Surface& Pixels() { return *m_pNative->surface; }
  // The leading :: is needed, since inside the class the plain name would find this method and not
  // the free function.
  std::string Picture() { return ::Picture(Pixels().Image(), Pixels().Bounds(), kWindow); }
};

// Lays block over a copy of canvas with its top left corner at (x, y). Nothing is clipped: a block
// that is too wide would lengthen the row and one that is too tall would run past the last row, so
// callers cut it to fit first.
PictureRows Place(PictureRows canvas, const PictureRows& block, int x, int y) {
  for (std::size_t r = 0; r < block.size(); ++r)
    canvas[y + r].replace(static_cast<std::size_t>(x), block[r].size(), block[r]);
  return canvas;
}

TEST(BitBlt, NotSrcCopyPaintsSetBitsBlackAndClearBitsWhite) {
  // Bits run from the highest down, left to right, and each row fills up to a multiple of two
  // bytes. For 10 pixels, 0x80 0x40 sets the first and the tenth; for 17 pixels a row needs three
  // bytes and takes four. In the last case row 1 is 0x81 0x00, with pixels 0 and 7 set; columns 4
  // to 11 hold only pixel 7, which lands at place 3.
  struct Case {
    const char* name;
    int width, height;
    std::vector<BYTE> bits;
    QRect source;
    PictureRows expected;
  } const cases[] = {
      {"16 wide: rows of 2 bytes",
       16,
       2,
       {0xF0, 0x0F, 0x81, 0x00},
       QRect(0, 0, 16, 2),
       {"####........####", "#......#........"}},
      {"10 wide: rows padded to 2 bytes",
       10,
       2,
       {0xFF, 0xC0, 0x80, 0x40},
       QRect(0, 0, 10, 2),
       {"##########", "#........#"}},
      {"17 wide: rows of 4 bytes",
       17,
       2,
       {0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x00},
       QRect(0, 0, 17, 2),
       {"#...............#", "...............#."}},
      {"part of the source", 16, 2, {0xF0, 0x0F, 0x81, 0x00}, QRect(4, 1, 8, 1), {"...#...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceWnd wnd(QSize(24, 4));
    CPaintDC dc(&wnd);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(c.width, c.height, 1, 1, c.bits.data()));
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&dc));
    memDC.SelectObject(&bitmap);
    EXPECT_TRUE(dc.BitBlt(3, 1, c.source.width(), c.source.height(), &memDC, c.source.x(),
                          c.source.y(), NOTSRCCOPY));
    // The copy goes to (3, 1) on a larger surface, so the spaces around it also show that nothing
    // outside the target was painted.
    EXPECT_EQ(wnd.Picture(), Joined(Place(Filled(24, 4, ' '), c.expected, 3, 1)));
  }
}

TEST(PaintDC, DrawsOnlyInsideTheRegionBeingPainted) {
  SurfaceWnd wnd(QSize(32, 20));
  { CPaintDC first(&wnd); }  // the fresh surface's whole area
  // The rectangle covers columns 4 to 11; rcPaint.right is the first column outside, hence 12. The
  // paint context made just before has used up the fresh surface's own area, which would otherwise
  // still count.
  wnd.Pixels().Invalidate(QRect(4, 0, 8, 20), true);
  {
    CPaintDC dc(&wnd);
    EXPECT_EQ(dc.m_ps.rcPaint.left, 4);
    EXPECT_EQ(dc.m_ps.rcPaint.right, 12);
    EXPECT_TRUE(dc.TextOut(0, 0, "HH", 2));
    // 4 rows of 16 pixels, two bytes each. The copy covers columns 0 to 15 and so crosses both
    // edges of the painted strip.
    const BYTE ink[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 4, 1, 1, ink));
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    memDC.SelectObject(&bitmap);
    EXPECT_TRUE(dc.BitBlt(0, 16, 16, 4, &memDC, 0, 0, NOTSRCCOPY));
  }
  // The picture is first built as if nothing were clipped; the loop then keeps columns 4 to 11 and
  // blanks the rest: 4 + 8 + 20 = 32.
  PictureRows expected =
      Place(Place(Filled(32, 20, ' '), SystemFontRows("HH"), 0, 0), Filled(16, 4, '#'), 0, 16);
  for (std::string& row : expected)
    row = std::string(4, ' ') + row.substr(4, 8) + std::string(20, ' ');
  EXPECT_EQ(wnd.Picture(), Joined(expected));

  // Past the right edge a character is cut off.
  wnd.Pixels().Invalidate(wnd.Pixels().Bounds(), true);
  {
    CPaintDC dc(&wnd);
    dc.TextOut(28, 2, "H", 1);
  }
  PictureRows cut = SystemFontRows("H");
  // At column 28 of 32 only four columns of the character fit.
  for (std::string& row : cut) row.resize(4);
  EXPECT_EQ(wnd.Picture(), Joined(Place(Filled(32, 20, ' '), cut, 28, 2)));
}

TEST(BitBlt, FailsAndDrawsNothingWithoutAMonochromeSource) {
  // 16 x 16 pixels at one bit each take 32 bytes. Every bit is set, so a copy that did go through
  // would turn the square black.
  const BYTE ink[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  constexpr DWORD kSrcCopy = 0x00CC0020;
  // Each tries one copy of a 16 x 16 square to (0, 0).
  struct Case {
    const char* name;
    std::function<BOOL(CPaintDC&)> copy;
  } const cases[] = {
      {"another raster operation",
       [&](CPaintDC& dc) {
         CBitmap b;
         b.CreateBitmap(16, 16, 1, 1, ink);
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         mem.SelectObject(&b);
         return dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, kSrcCopy);
       }},
      {"memory context with no bitmap",
       [&](CPaintDC& dc) {
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         return dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, NOTSRCCOPY);
       }},
      {"memory context deleted",
       [&](CPaintDC& dc) {
         CBitmap b;
         b.CreateBitmap(16, 16, 1, 1, ink);
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         mem.SelectObject(&b);
         // The bitmap itself still exists; only the context it was selected into is gone.
         mem.DeleteDC();
         return dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, NOTSRCCOPY);
       }},
      {"bitmap of four planes refused",
       [&](CPaintDC& dc) {
         CBitmap b;
         // The refused call leaves b without a bitmap, so what is selected below is an empty
         // object and the copy has no source.
         EXPECT_FALSE(b.CreateBitmap(16, 16, 4, 1, ink));
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         mem.SelectObject(&b);
         return dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, NOTSRCCOPY);
       }},
      {"bitmap deleted",
       [&](CPaintDC& dc) {
         CBitmap b;
         b.CreateBitmap(16, 16, 1, 1, ink);
         // Deleted before it is selected, so the context is given an object that no longer holds
         // pixels.
         b.DeleteObject();
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         mem.SelectObject(&b);
         return dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, NOTSRCCOPY);
       }},
      {"a window's context as the source",
       [&](CPaintDC& dc) { return dc.BitBlt(0, 0, 16, 16, &dc, 0, 0, NOTSRCCOPY); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceWnd wnd(QSize(16, 16));
    {
      CPaintDC dc(&wnd);
      // Each case gets its own window, so the picture checked afterwards shows the effect of this
      // one call.
      EXPECT_FALSE(c.copy(dc));
    }
    EXPECT_EQ(wnd.Picture(), Joined(Filled(16, 16, ' ')));
  }
}

TEST(GdiObjects, CreationAndSelectionRules) {
  const BYTE bits[32] = {};
  CBitmap bitmap;
  EXPECT_FALSE(bitmap.CreateBitmap(16, 16, 1, 8, bits));
  EXPECT_FALSE(bitmap.CreateBitmap(16, 16, 1, 1, nullptr));
  EXPECT_FALSE(bitmap.CreateBitmap(0, 16, 1, 1, bits));
  // None of the refused calls above left anything behind, so there is nothing to delete.
  EXPECT_FALSE(bitmap.DeleteObject());
  EXPECT_TRUE(bitmap.CreateBitmap(16, 16, 1, 1, bits));
  // An object holds one bitmap at a time; DeleteObject has to come before another can be made.
  EXPECT_FALSE(bitmap.CreateBitmap(16, 16, 1, 1, bits)) << "already made";
  EXPECT_TRUE(bitmap.DeleteObject());
  EXPECT_FALSE(bitmap.DeleteObject());

  SurfaceWnd wnd(QSize(4, 4));
  CPaintDC dc(&wnd);
  CBitmap first, second;
  EXPECT_EQ(dc.SelectObject(&first), nullptr) << "a window's context takes no bitmap";
  // This context already belongs to the window and cannot be turned into a memory context.
  EXPECT_FALSE(dc.CreateCompatibleDC(&dc));
  CDC mem;
  EXPECT_EQ(mem.SelectObject(&first), nullptr) << "not yet a memory context";
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  EXPECT_EQ(mem.SelectObject(&first), nullptr);
  // SelectObject returns the object selected before, or null the first time. Neither bitmap was
  // ever created here, so the returned pointer follows the object and not its pixels.
  EXPECT_EQ(mem.SelectObject(&second), &first);
  EXPECT_TRUE(mem.DeleteDC());
  EXPECT_FALSE(mem.DeleteDC());
}

}  // namespace
