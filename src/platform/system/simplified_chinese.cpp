/*
 * Converts text through a single OpenCC handle, opened on the first call and kept until the
 * process exits. The text is cut at zero bytes, each part is converted by itself, and the zeros
 * are put back between the results.
 */
#include "platform/system/simplified_chinese.h"

#include <opencc/opencc.h>

namespace {

class Simplifier {
 public:
  Simplifier() : od_(opencc_open(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP)) {}
  ~Simplifier() {
    if (IsOpen()) opencc_close(od_);
  }
  Simplifier(const Simplifier&) = delete;
  Simplifier& operator=(const Simplifier&) = delete;

  // opencc_open reports failure as -1 cast to a pointer, not as null.
  bool IsOpen() const { return od_ != reinterpret_cast<opencc_t>(-1); }

  std::string Convert(std::string_view text) const {
    char* converted = opencc_convert_utf8(od_, text.data(), text.size());
    if (converted == nullptr) return std::string(text);
    std::string result = converted;
    opencc_convert_utf8_free(converted);
    return result;
  }

 private:
  opencc_t od_;
};

}  // namespace

std::string ToSimplifiedChinese(std::string_view utf8) {
  static const Simplifier simplifier;
  if (!simplifier.IsOpen()) return std::string(utf8);
  // OpenCC takes C strings: a zero byte would end the text there.
  std::string result;
  for (;;) {
    // For "A\0B", the first pass converts "A" and adds the zero; the second finds none, converts
    // "B" and returns.
    const std::size_t zero = utf8.find('\0');
    result += simplifier.Convert(utf8.substr(0, zero));
    if (zero == std::string_view::npos) return result;
    result += '\0';
    utf8.remove_prefix(zero + 1);
  }
}
