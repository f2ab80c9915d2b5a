// A UTF-8 or UTF-16 text read as GB2312 bytes, converted piece by piece as
// it is read. Positions count the file's own bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/text_encoding.h"

class ConvertedText {
 public:
  // fd stays the caller's; it is positioned after the byte-order mark.
  ConvertedText(int fd, const TextEncoding& encoding, std::int64_t fileLength);

  // Bytes of converted text; 0 at its end.
  std::size_t Read(char* out, std::size_t count);
  // Where the converted text read so far ends in the file.
  std::int64_t Position() const;
  // The rest is not read: the next read meets the end.
  std::int64_t SkipToEnd();

 private:
  bool ConvertNextPiece();

  int fd_;
  TextEncoding encoding_;
  Gb2312Converter converter_;
  std::int64_t fileLength_;
  std::string pending_;  // read from the file, not yet converted
  bool fileEnded_ = false;
  std::string piece_;        // converted, being handed out
  std::size_t taken_ = 0;    // of piece_
  std::int64_t pieceStart_;  // the file bytes piece_ came from
  std::int64_t pieceEnd_;
};
