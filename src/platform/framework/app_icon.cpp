/*
 * Builds an icon in two passes: picture sizes are read from the PNG headers first, and only the
 * chosen pictures are decoded.
 */
#include "platform/framework/app_icon.h"

#include <QPixmap>
#include <algorithm>
#include <vector>

#include "platform/framework/builtin_image.h"
#include "platform/framework/resources.h"

QIcon AfxLoadIcon(UINT nIDResource, std::initializer_list<int> sides) {
  QIcon icon;
  const AfxIcon* resource = FindIconResource(nIDResource);
  if (resource == nullptr) return icon;
  std::vector<AfxBytes> wanted;
  for (const AfxBytes& png : resource->pngs) {
    const QSize size = BuiltinImageSize(png, "PNG");
    if (size.width() == size.height() && std::find(sides.begin(), sides.end(), size.width()) != sides.end())
      wanted.push_back(png);
  }
  // With pictures of 16 and 48 pixels and a request for 32, nothing matches, so both are added.
  if (wanted.empty()) wanted.assign(resource->pngs.begin(), resource->pngs.end());
  for (const AfxBytes& png : wanted) {
    const QImage image = DecodeBuiltinImage(png, "PNG");
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
