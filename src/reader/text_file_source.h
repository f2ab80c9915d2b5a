// The reading step's view of the text file a narration holds open.
#pragma once

#include "platform/framework/file.h"
#include "reader/reading_step.h"

class TextFileSource final : public ByteSource {
 public:
  explicit TextFileSource(CFile& file) : file_(file) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    return file_.Read(buffer, static_cast<UINT>(count));
  }

 private:
  CFile& file_;
};
