/*
 * Runs text through an iconv handle, appending to the caller's string and leaving input that will
 * not convert to a callback.
 */
#include "platform/system/iconv_stream.h"

#include <algorithm>
#include <cerrno>

IconvStream::IconvStream(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

IconvStream::~IconvStream() {
  if (IsOpen()) iconv_close(cd_);
}

void IconvStream::Convert(std::string_view in, std::string& out, const BadInput& onBad) {
  // Returns the converter to its initial state, so nothing carries over from an earlier call.
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  char* from = const_cast<char*>(in.data());
  std::size_t left = in.size();
  std::size_t used = out.size();
  out.resize(used + left * 2 + 16);
  while (left > 0) {
    char* to = out.data() + used;
    std::size_t room = out.size() - used;
    const std::size_t result = iconv(cd_, &from, &left, &to, &room);
    used = static_cast<std::size_t>(to - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    // iconv has moved from and left past what it converted, so the next round goes on from there.
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    out.resize(used);
    // At least 1, so the loop advances; at most left, so the subtraction cannot wrap.
    const std::size_t taken = std::clamp<std::size_t>(onBad({from, left}, out), 1, left);
    used = out.size();
    from += taken;
    left -= taken;
    out.resize(used + left * 2 + 16);
  }
  out.resize(used);
}

// Claiming the whole rest ends the conversion at the first bad input; what came before it stays in
// out.
bool IconvStream::ConvertWhole(std::string_view in, std::string& out) {
  bool whole = true;
  Convert(in, out, [&whole](std::string_view rest, std::string& /*out*/) {
    whole = false;
    return rest.size();
  });
  return whole;
}
