// CFile: a file object over an operating-system file handle. It reports
// failure by its results and never throws. Only regular files open: a FIFO
// or a device is refused as a missing file would be.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/converted_text.h"
#include "platform/win_types.h"

class CFile {
 public:
  // typeText: a text in UTF-8 or UTF-16 is read as the GB2312 bytes it
  // converts to, any other as its bytes. Lengths and positions stay the file's.
  enum OpenFlags : UINT { modeRead = 0x0000, typeText = 0x4000, typeBinary = 0x8000 };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opening an open file object drops the handle it held first. When it
  // fails, failure (if given) gets why, as the system says it.
  BOOL Open(const char* fileName, UINT openFlags, std::string* failure = nullptr);
  // Bytes read; 0 at the end of the file or on an error.
  UINT Read(void* buffer, UINT count);
  // The new position, or -1 when the seek failed.
  std::int64_t Seek(std::int64_t offset, UINT from);
  std::int64_t SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  // Length in bytes, or -1 when it cannot be told.
  std::int64_t GetLength() const;
  void Close();
  // Reads a file of at most kMostReadWhole bytes into memory at once, so
  // that every later read and seek inside it costs no system call (changes
  // made to the file after it are not seen). False, and nothing changed, for
  // a converted text, a larger file or a failed read.
  static constexpr std::int64_t kMostReadWhole = 16 << 20;
  BOOL ReadWhole();

  int m_hFile = hFileNull;

 private:
  // Small reads come from here: the reading loop takes one byte at a time,
  // and a system call per byte would cost more than all its other work. A
  // position query, or a seek that lands inside it, keeps it. ReadWhole
  // makes it the whole file.
  static constexpr std::size_t kBufferBytes = 512;
  std::vector<char> buffer_ = std::vector<char>(kBufferBytes);
  std::int64_t bufferStart_ = 0;  // the file offset buffer_ was read from
  UINT buffered_ = 0;             // bytes of buffer_ read from the file
  // Where the caller stands. Reads say where they read, so the handle's own
  // position is not kept, and a seek from the start or from here costs no
  // system call.
  std::int64_t position_ = 0;
  std::unique_ptr<ConvertedText> text_;  // a converted text reads through this
};
