// glibc's iconv for whole strings, with the handling of what it cannot
// convert left to the caller.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class IconvStream {
 public:
  IconvStream(const char* to, const char* from);
  ~IconvStream();
  IconvStream(const IconvStream&) = delete;
  IconvStream& operator=(const IconvStream&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Given the input from a byte iconv refuses on (or an incomplete sequence
  // at the end), appends what stands for it and returns how many input
  // bytes that covers (at least 1 is taken).
  using BadInput = std::function<std::size_t(std::string_view rest, std::string& out)>;
  // Appends the conversion of in to out.
  void Convert(std::string_view in, std::string& out, const BadInput& onBad);
  // Appends the conversion of in to out; false when iconv refuses any of it.
  bool ConvertWhole(std::string_view in, std::string& out);

 private:
  iconv_t cd_;
};
