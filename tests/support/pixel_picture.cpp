/*
 * Turns images, bit patterns and system font text into rows of characters, so that expected and
 * actual pictures can be compared as strings. Expected pictures are assembled from blocks with
 * Beside() and flattened by Joined(), which Picture() uses as well.
 */
#include "support/pixel_picture.h"

#include "platform/gdi/system_font.h"

std::string Joined(const PictureRows& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string Picture(const QImage& image, const QRect& rect, const QColor& window) {
  PictureRows rows;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    std::string row;
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Black and white are tested first, so a white window colour shows as '.', not as a space.
      row += c == Qt::black ? '#' : c == Qt::white ? '.' : c == window ? ' ' : '?';
    }
    rows.push_back(row);
  }
  return Joined(rows);
}

PictureRows Filled(int width, int height, char c) {
  return PictureRows(static_cast<std::size_t>(height),
                     std::string(static_cast<std::size_t>(width), c));
}

PictureRows Beside(PictureRows left, const PictureRows& right) {
  // right needs at least as many rows as left; extra ones are ignored.
  for (std::size_t y = 0; y < left.size(); ++y) left[y] += right[y];
  return left;
}

PictureRows BitRows(const BYTE* bits, int width, int height, int widthBytes) {
  PictureRows rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    // Pixel 10 is in byte 1 of its row under mask 0x20.
    for (int x = 0; x < width; ++x)
      row += bits[y * widthBytes + x / 8] & (0x80 >> (x % 8)) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

PictureRows SystemFontRows(const std::string& text) {
  // Starts as empty rows, to which each glyph is appended.
  PictureRows rows(kSystemFontHeight);
  for (const char c : text)
    rows = Beside(rows, BitRows(SystemFontGlyphOf(static_cast<unsigned char>(c)).data(),
                                kSystemFontWidth, kSystemFontHeight, 1));
  return rows;
}
