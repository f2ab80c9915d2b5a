/*
 * Checks how a toolbar bitmap is cut into 16 x 15 button images, with black and three greys
 * replaced by the button colours, and how an image becomes an icon. ButtonImages does the cutting
 * and mapping on BMP bytes, which come from the program's resources or from a strip painted here.
 * ButtonIcon then has to enlarge an image by whole pixels. Tests that use the program's resources
 * set them first and clear them at the end.
 */
#include "platform/framework/toolbar_images.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "res/resources.h"
#include "support/app_fixture.h"

namespace {

// Colours no image holds, to tell mapped pixels from kept ones.
constexpr ButtonColours kSentinels{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12)};
// Maps each of the four colours to itself, so ButtonImages returns the bitmap's own pixels for
// comparison.
constexpr ButtonColours kIdentity{qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255)};

TEST(ToolbarImages, GivesFiveImagesWithTheFourGreysInButtonColours) {
  EnsureToolkit();
  AfxSetResources(&speakResources);
  const AfxBitmap* bitmap = FindBitmapResource(IDR_MAINFRAME);
  ASSERT_NE(bitmap, nullptr);
  const std::vector<QImage> original = ButtonImages(bitmap->bmp, kIdentity);
  const std::vector<QImage> mapped = ButtonImages(bitmap->bmp, kSentinels);
  ASSERT_EQ(original.size(), 5u);
  ASSERT_EQ(mapped.size(), 5u);

  for (std::size_t i = 0; i < mapped.size(); ++i) {
    ASSERT_EQ(mapped[i].size(), QSize(16, 15));
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The mask drops the alpha byte, so only red, green and blue are compared.
        const QRgb before = original[i].pixel(x, y) & 0xFFFFFF;
        const QRgb after = mapped[i].pixel(x, y) & 0xFFFFFF;
        const QRgb from[] = {kIdentity.text, kIdentity.shadow, kIdentity.face, kIdentity.highlight};
        const QRgb to[] = {kSentinels.text, kSentinels.shadow, kSentinels.face, kSentinels.highlight};
        QRgb expected = before;
        for (int k = 0; k < 4; ++k) {
          // Compares with the pixel before mapping, not with expected, so a replaced colour is
          // never replaced a second time.
          if (before == (from[k] & 0xFFFFFF)) expected = to[k] & 0xFFFFFF;
        }
        EXPECT_EQ(after, expected) << "image " << i << " at " << x << "," << y;
      }
    }
  }
  AfxSetResources(nullptr);
}

TEST(ToolbarImages, MapsEachGreyAndKeepsOtherColours) {
  EnsureToolkit();
  // Two images wide: columns of the four greys and of blue, then a second image.
  const QRgb columns[] = {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255),
                          qRgb(0, 0, 255)};
  QImage strip(32, 15, QImage::Format_RGB32);
  // Everything outside the five columns is blue, the whole second image included.
  strip.fill(qRgb(0, 0, 255));
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 15; ++y) strip.setPixel(x, y, columns[x]);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  // Goes through real BMP bytes because ButtonImages takes a file's contents, not a QImage.
  ASSERT_TRUE(strip.save(&buffer, "BMP"));

  const auto bytes = AfxBytes(reinterpret_cast<const unsigned char*>(bmp.constData()), static_cast<std::size_t>(bmp.size()));
  const std::vector<QImage> images = ButtonImages(bytes, kSentinels);
  ASSERT_EQ(images.size(), 2u);
  const QRgb expected[] = {kSentinels.text, kSentinels.shadow, kSentinels.face, kSentinels.highlight, qRgb(0, 0, 255)};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(images[0].pixel(x, 7) & 0xFFFFFF, expected[x] & 0xFFFFFF) << "column " << x;
  // The top left pixel of the first image is black and would come out as a sentinel; blue here
  // shows that the second image starts at column 16 of the strip.
  EXPECT_EQ(images[1].pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
}

TEST(ToolbarImages, RefusesBytesThatAreNoBitmap) {
  EnsureToolkit();
  // Starts with the letters of a BMP file but ends long before its header would, so the first two
  // bytes alone must not be enough.
  const unsigned char junk[] = {'B', 'M', 1, 2, 3};
  EXPECT_TRUE(ButtonImages(junk, kIdentity).empty());
}

TEST(ToolbarImages, IconsAreScaledByWholePixelsAtEachScaleFactor) {
  EnsureToolkit();
  AfxSetResources(&speakResources);
  const AfxBitmap* bitmap = FindBitmapResource(IDR_MAINFRAME);
  ASSERT_NE(bitmap, nullptr);
  const std::vector<QImage> images = ButtonImages(bitmap->bmp, CurrentButtonColours());
  ASSERT_FALSE(images.empty());
  const QImage& image = images[0];
  const QIcon icon = ButtonIcon(image);
  for (const int scale : {1, 2, 3}) {
    // The second argument is the device pixel ratio, so the result measures the button size times
    // scale in real pixels.
    const QImage shown = icon.pixmap(kButtonImageSize, scale).toImage();
    ASSERT_EQ(shown.size(), kButtonImageSize * scale) << "scale " << scale;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(shown.pixel(x, y), image.pixel(x / scale, y / scale)) << "scale " << scale << " at " << x << "," << y;
  }
  AfxSetResources(nullptr);
}

}  // namespace
