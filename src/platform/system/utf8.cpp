#include "platform/system/utf8.h"

#include "platform/system/iconv_stream.h"

namespace {

// Converts in to out; false when iconv refuses any of it.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  IconvStream stream(to, from);
  return stream.IsOpen() && stream.ConvertWhole(in, out);
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::string ignored;
  return Convert("UTF-32LE", "UTF-8", bytes, ignored);
}

std::string Gb2312PairToUtf8(BYTE lead, BYTE trail) {
  const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
  // GBK, not glibc's GB2312 table: that one gives U+30FB and U+2015 for the
  // middle dot and the dash.
  std::string utf8;
  if (!Convert("UTF-8", "GBK", std::string_view(pair, 2), utf8) || utf8.empty()) return kUtf8Replacement;
  return utf8;
}
