// A one-bit picture drawn through a clip: what TextOut and BitBlt put on a
// surface. Kept as data, so a surface nobody sees can draw it later.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

#include "platform/win_types.h"

struct MonoDrawing {
  std::vector<BYTE> bits;  // rows of widthBytes bytes, most significant bit leftmost
  int width = 0;
  int height = 0;
  int widthBytes = 0;
  QRgb zero = 0;  // the colours of a clear and of a set bit
  QRgb one = 0;
  QPoint at;    // where the part's top-left corner lands
  QRect part;   // what of the picture is drawn
  QRegion clip;

  // The most it can change.
  QRect Extent() const { return clip.boundingRect() & QRect(at, part.size()); }
};

// Draws it onto image (32 bits a pixel, as a surface keeps) moved dx pixels
// sideways, clip and all.
void DrawMono(QImage& image, int dx, const MonoDrawing& drawing);
