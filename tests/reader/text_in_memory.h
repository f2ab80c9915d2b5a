// A text the reading step reads from memory, telling how far it has read.
#pragma once

#include <algorithm>
#include <string>

#include "reader/reading_step.h"

class TextInMemory final : public ByteSource {
 public:
  explicit TextInMemory(std::string text) : text_(std::move(text)) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    const std::size_t n = std::min(count, text_.size() - position_);
    text_.copy(buffer, n, position_);
    position_ += n;
    return n;
  }
  std::size_t position() const { return position_; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};
