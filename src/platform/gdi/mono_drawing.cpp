#include "platform/gdi/mono_drawing.h"

#include <QPainter>
#include <cstring>

void DrawMono(QImage& image, int dx, const MonoDrawing& drawing) {
  if (image.isNull()) return;  // a window of no size yet
  QImage picture(drawing.width, drawing.height, QImage::Format_Mono);
  picture.setColorTable({drawing.zero, drawing.one});
  for (int y = 0; y < drawing.height; ++y)
    std::memcpy(picture.scanLine(y), drawing.bits.data() + static_cast<std::ptrdiff_t>(y) * drawing.widthBytes,
                static_cast<std::size_t>(drawing.widthBytes));
  QPainter painter(&image);
  painter.setClipRegion(drawing.clip.translated(dx, 0));
  painter.drawImage(drawing.at + QPoint(dx, 0), picture, drawing.part);
}
