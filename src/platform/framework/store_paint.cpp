/*
 * Brings a view's part of the window's backing store up to date from its surface and flushes it.
 * All the conditions are checked first; then a pending scroll is done by moving pixels within the
 * store, and only the uncovered strip and the painted region are copied. The copy is row by row
 * where the pixel formats agree, else through a QPainter.
 */
#include "platform/framework/store_paint.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "platform/framework/native_window.h"

namespace {

// Whether the store's pixels are the surface's bytes: an opaque 32-bit
// pixel reads the same with or without (premultiplied) alpha.
bool SameBytes(QImage::Format store, QImage::Format surface) {
  if (store == surface) return true;
  return surface == QImage::Format_RGB32 &&
         (store == QImage::Format_ARGB32 || store == QImage::Format_ARGB32_Premultiplied);
}

// The surface's pixels in `rects` (window coordinates), the view at `view`.
void CopyFromSurface(QImage& store, const QImage& surface, const QRegion& rects, QPoint view) {
  // Differing formats need converting, which drawImage does; the raw copy below would misread the
  // pixels.
  if (!SameBytes(store.format(), surface.format())) {
    QPainter painter(&store);
    for (const QRect& r : rects) painter.drawImage(r, surface, r.translated(-view));
    return;
  }
  // The rows found once: each look-up of a row checks the image is not shared.
  const auto bytesPerPixel = static_cast<std::size_t>(surface.depth() / 8);
  // Rows may be padded, and the store is as wide as the window, so each image steps by its own
  // stride.
  const auto storeStride = static_cast<std::size_t>(store.bytesPerLine());
  const auto surfaceStride = static_cast<std::size_t>(surface.bytesPerLine());
  uchar* const storeBits = store.bits();
  const uchar* const surfaceBits = surface.constBits();
  for (const QRect& r : rects) {
    const QRect from = r.translated(-view);
    uchar* to = storeBits + static_cast<std::size_t>(r.top()) * storeStride +
                static_cast<std::size_t>(r.left()) * bytesPerPixel;
    const uchar* source = surfaceBits + static_cast<std::size_t>(from.top()) * surfaceStride +
                          static_cast<std::size_t>(from.left()) * bytesPerPixel;
    for (int row = 0; row < r.height(); ++row, to += storeStride, source += surfaceStride)
      std::memcpy(to, source, static_cast<std::size_t>(r.width()) * bytesPerPixel);
  }
}

}  // namespace

bool AfxPaintIntoStore(NativeWindow& native, const QRegion& painted) {
  QWidget* widget = native.widget;
  if (widget == nullptr || native.surface == nullptr || !widget->isVisible()) return false;
  QWidget* window = widget->window();
  QWindow* handle = window->windowHandle();
  QBackingStore* store = widget->backingStore();
  const QImage& pixels = native.surface->Pixels();
  // The raw copy does no bounds checks of its own: it relies on the view and surface being of
  // equal size, on one store pixel per surface pixel and on whole bytes per pixel.
  if (handle == nullptr || !handle->isExposed() || handle->devicePixelRatio() != 1.0 || store == nullptr ||
      store->size() != window->size() || widget->size() != pixels.size() || pixels.depth() % 8 != 0)
    return false;
  QPaintDevice* device = store->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return false;

  const QRect view(widget->mapTo(window, QPoint()), widget->size());
  const QPoint scroll = native.scrollPending;
  // Clipped to the view, so that neighbouring widgets' pixels in the shared store stay untouched.
  QRegion copied = painted.translated(view.topLeft()) & view;
  if (!scroll.isNull()) {
    // Where the pixels that stay visible end up. For a view on rows 50 to 649 and a scroll of -16,
    // kept is rows 50 to 633, moved from 66 to 649, and rows 634 to 649 are copied anew. A scroll
    // past the view's size leaves kept empty, and the whole view is copied.
    const QRect kept = view.translated(scroll) & view;
    if (kept.isValid() && !store->scroll(kept.translated(-scroll), scroll.x(), scroll.y())) return false;
    copied += QRegion(view) - kept;
    // Cleared only after the move succeeded; on the failure return above the scroll is still
    // pending for the caller.
    native.scrollPending = QPoint();
    // What the toolkit had waiting to be painted there has moved with it.
    native.storeScrolled = true;
  }
  store->beginPaint(copied);
  CopyFromSurface(*static_cast<QImage*>(device), pixels, copied, view.topLeft());
  store->endPaint();
  // After a scroll every pixel of the view may have changed, not just the copied ones.
  store->flush(scroll.isNull() ? copied : QRegion(view), handle);
  return true;
}
