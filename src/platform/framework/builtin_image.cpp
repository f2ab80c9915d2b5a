#include "platform/framework/builtin_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

// Reads in place: the bytes live as long as the program.
template <typename Use>
auto WithReader(AfxBytes bytes, const char* format, Use use) {
  const QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Guessing asks every image plugin whether it knows the bytes, loading each.
  reader.setAutoDetectImageFormat(false);
  return use(reader);
}

}  // namespace

QImage DecodeBuiltinImage(AfxBytes bytes, const char* format) {
  return WithReader(bytes, format, [](QImageReader& reader) { return reader.read(); });
}

QSize BuiltinImageSize(AfxBytes bytes, const char* format) {
  return WithReader(bytes, format, [](QImageReader& reader) { return reader.canRead() ? reader.size() : QSize(); });
}
