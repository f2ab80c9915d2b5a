#include "platform/framework/app_icon.h"

#include <QPixmap>

#include "platform/framework/resources.h"

QIcon AfxLoadIcon(UINT nIDResource) {
  QIcon icon;
  const AfxIcon* resource = FindIconResource(nIDResource);
  if (resource == nullptr) return icon;
  for (const AfxBytes& png : resource->pngs) {
    QPixmap pixmap;
    if (pixmap.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG")) icon.addPixmap(pixmap);
  }
  return icon;
}
