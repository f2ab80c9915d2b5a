#include "platform/gdi/mono_drawing.h"

#include <cstddef>

void DrawMono(QImage& image, int dx, const MonoDrawing& drawing) {
  if (image.isNull()) return;  // a window of no size yet
  // Pixel for pixel what a painter drew from the one-bit image with this
  // colour table through this clip, without setting up either for every
  // character: only what the picture holds, where it lands.
  const QRect source = drawing.part & QRect(0, 0, drawing.width, drawing.height);
  const QPoint shift = drawing.at + QPoint(dx, 0) - drawing.part.topLeft();
  const QRegion area = drawing.clip.translated(dx, 0) & QRegion(source.translated(shift) & image.rect());
  const QRgb colours[2] = {drawing.zero, drawing.one};
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const BYTE* bits = drawing.bits.data() + static_cast<std::ptrdiff_t>(y - shift.y()) * drawing.widthBytes;
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = r.left(); x <= r.right(); ++x) {
        const int bit = x - shift.x();
        out[x] = colours[(bits[bit >> 3] >> (7 - (bit & 7))) & 1];
      }
    }
  }
}
