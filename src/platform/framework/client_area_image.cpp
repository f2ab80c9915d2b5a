/*
 * Copies the top rows of a window's surface and encodes them as a PNG file in memory.
 */
#include "platform/framework/client_area_image.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

std::optional<std::string> AfxClientAreaPng(const CWnd* wnd, int rows) {
  if (!wnd->m_pNative || !wnd->m_pNative->surface) return std::nullopt;
  const QImage& image = wnd->m_pNative->surface->Pixels();
  QByteArray png;
  QBuffer buffer(&png);
  // Clamped because QImage::copy pads what lies outside the image: 500 rows asked of 300 give 300.
  if (!buffer.open(QIODevice::WriteOnly) ||
      !image.copy(0, 0, image.width(), std::min(rows, image.height())).save(&buffer, "PNG"))
    return std::nullopt;
  return png.toStdString();
}
