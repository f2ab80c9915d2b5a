#include "platform/system/utf8.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace {

// Converts all of in, or nothing: false when iconv refuses any of it.
bool Convert(const char* to, const char* from, std::string_view in, std::string* out) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  bool whole = true;
  auto* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  std::array<char, 4096> buffer;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (out != nullptr) out->append(buffer.data(), buffer.size() - outLeft);
    // E2BIG only asks for another round; anything else is bad input.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      whole = false;
      break;
    }
  }
  ::iconv_close(cd);
  return whole;
}

}  // namespace

bool IsUtf8(std::string_view bytes) { return Convert("UTF-32LE", "UTF-8", bytes, nullptr); }

std::string Gb2312PairToUtf8(BYTE lead, BYTE trail) {
  const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
  // GBK, not glibc's GB2312 table: that one gives U+30FB and U+2015 for the
  // middle dot and the dash.
  std::string utf8;
  if (!Convert("UTF-8", "GBK", std::string_view(pair, 2), &utf8) || utf8.empty()) return kUtf8Replacement;
  return utf8;
}
