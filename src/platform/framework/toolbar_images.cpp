/*
 * Recolours a toolbar bitmap, cuts it into button-sized images and wraps each as an icon. Colours
 * are passed in by value, so images already cut keep theirs.
 */
#include "platform/framework/toolbar_images.h"

#include <QPixmap>

#include "platform/framework/builtin_image.h"
#include "platform/gdi/sys_colours.h"
#include "platform/gdi/to_qcolor.h"

namespace {

QRgb SysRgb(int index) { return ToQColor(GetSysColor(index)).rgb(); }

}  // namespace

ButtonColours CurrentButtonColours() {
  return {SysRgb(COLOR_BTNTEXT), SysRgb(COLOR_BTNSHADOW), SysRgb(COLOR_BTNFACE), SysRgb(COLOR_BTNHIGHLIGHT)};
}

std::vector<QImage> ButtonImages(AfxBytes bmp, const ButtonColours& colours) {
  QImage strip = DecodeBuiltinImage(bmp, "BMP");
  if (strip.isNull() || strip.height() < kButtonImageSize.height()) return {};
  // The cast of each scan line to QRgb needs 32 bits a pixel, whatever depth the bitmap had.
  strip = strip.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      // RGB32 keeps 0xFF in the top byte; unmasked, no case would match.
      switch (line[x] & 0xFFFFFF) {
        case 0x000000: line[x] = colours.text; break;
        case 0x808080: line[x] = colours.shadow; break;
        case 0xC0C0C0: line[x] = colours.face; break;
        case 0xFFFFFF: line[x] = colours.highlight; break;
        default: break;
      }
    }
  }
  std::vector<QImage> images;
  // A remainder narrower than a button is dropped: 40 pixels give images at 0 and 16 only.
  for (int x = 0; x + kButtonImageSize.width() <= strip.width(); x += kButtonImageSize.width())
    images.push_back(strip.copy(QRect(QPoint(x, 0), kButtonImageSize)));
  return images;
}

QIcon ButtonIcon(const QImage& image) {
  QIcon icon;
  for (int scale = 1; scale <= 4; ++scale) {
    QPixmap pixmap = QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Makes the 48 x 45 pixmap of scale 3 still count as 16 x 15.
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}
