// What a text is written in, and its conversion into the GB2312 bytes the
// reading loop reads: UTF-8 and UTF-16 texts are converted, every other
// text is read as the bytes it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

enum class TextForm { Bytes, Utf8, Utf16LE, Utf16BE };

struct TextEncoding {
  TextForm form = TextForm::Bytes;
  std::size_t markBytes = 0;  // a byte-order mark at the start, not read
  bool simplify = false;      // it holds characters GB2312 lacks: traditional → simplified first
  bool operator==(const TextEncoding&) const = default;
};

// Reads up to the span's size into it; 0 at the end.
using TextSource = std::function<std::size_t(std::span<char>)>;

// Only the head of a text is read to decide, so a text of any size opens at
// once: a byte-order mark, else valid UTF-8 holding a Chinese or full-width
// character there makes it a UTF text.
inline constexpr std::size_t kTextEncodingHeadBytes = 1 << 20;
TextEncoding DetectTextEncoding(const TextSource& read);

// The largest piece converted at once.
inline constexpr std::size_t kTextPieceBytes = 64 * 1024;

// Where the next piece of pending (not yet converted) bytes ends: after its
// last line feed, else after its last whole character; all of it at the end
// of the text.
std::size_t TextPieceEnd(std::string_view pending, TextForm form, bool atEnd);

// Converts whole pieces of a UTF-8 or UTF-16 text into GB2312 bytes. Each
// character without a GB2312 form, and each wrong or cut sequence (past the
// head, or at the end of a text that grew), becomes the full-width question
// mark. A piece grows only by a stray byte that became that mark.
class Gb2312Converter {
 public:
  explicit Gb2312Converter(const TextEncoding& encoding);
  ~Gb2312Converter();
  Gb2312Converter(const Gb2312Converter&) = delete;
  Gb2312Converter& operator=(const Gb2312Converter&) = delete;

  std::string Convert(std::string_view piece);

 private:
  struct Converters;
  TextEncoding encoding_;
  std::unique_ptr<Converters> iconv_;
};
