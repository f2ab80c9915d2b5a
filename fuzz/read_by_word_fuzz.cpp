// Reads arbitrary bytes as a text by word, with a small dictionary of the
// numerals and a word file of their tones: every character of the text
// goes with exactly one step (a lead byte it ends after, as a pair), a step with no cell is a syllable, and no
// unit lies outside the dictionary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/reading_step.h"
#include "reader/word_file.h"
#include "require.h"

namespace {

// 零 一 二 三 四 五 六 七 八 九 十 百 千 万 亿 两 负 点 分 之 年 月 日 不 是 好, one a line.
const char* const kHanzi[] = {"\xC1\xE3", "\xD2\xBB", "\xB6\xFE", "\xC8\xFD", "\xCB\xC4", "\xCE\xE5", "\xC1\xF9",
                              "\xC6\xDF", "\xB0\xCB", "\xBE\xC5", "\xCA\xAE", "\xB0\xD9", "\xC7\xA7", "\xCD\xF2",
                              "\xD2\xDA", "\xC1\xBD", "\xB8\xBA", "\xB5\xE3", "\xB7\xD6", "\xD6\xAE", "\xC4\xEA",
                              "\xD4\xC2", "\xC8\xD5", "\xB2\xBB", "\xCA\xC7", "\xBA\xC3"};
constexpr int kLines = sizeof kHanzi / sizeof kHanzi[0];

struct Data {
  Data() {
    std::string dictionary, words = "SALVOREN-WORDS 1 9000\r\n";
    // Each its own syllable in tone 1 to 5 by line; 一 and 不 have all five.
    for (int i = 0; i < kLines; ++i) dictionary += "s" + std::to_string(i) + " " + kHanzi[i] + "\r\n";
    for (int i = 0; i < 4; ++i) dictionary += "y" + std::to_string(i) + " " + kHanzi[1] + "\r\n";
    for (int i = 0; i < 4; ++i) dictionary += "b" + std::to_string(i) + " " + kHanzi[23] + "\r\n";
    for (int i = 0; i < kLines; ++i) {
      if (i == 1 || i == 23) continue;
      std::string line = "T";
      for (int tone = 1; tone <= 5; ++tone) line += tone == i % 5 + 1 ? " " + std::to_string(i) : " -";
      words += line + "\r\n";
    }
    words += "T 1 " + std::to_string(kLines) + " " + std::to_string(kLines + 1) + " " + std::to_string(kLines + 2) +
             " " + std::to_string(kLines + 3) + "\r\n";
    words += "T " + std::to_string(kLines + 4) + " " + std::to_string(kLines + 5) + " " +
             std::to_string(kLines + 6) + " 23 " + std::to_string(kLines + 7) + "\r\n";
    // A word: 一百 read with its units.
    words += std::string(kHanzi[1]) + kHanzi[11] + " 5 1 11\r\n";
    packed = PackDictionary({reinterpret_cast<const BYTE*>(dictionary.data()), dictionary.size()});
    index = std::make_unique<DictionaryIndex>(packed.data());
    wordFile = WordFile::Parse({reinterpret_cast<const BYTE*>(words.data()), words.size()});
    REQUIRE(wordFile.has_value());
  }
  std::vector<BYTE> packed;
  std::unique_ptr<DictionaryIndex> index;
  std::optional<WordFile> wordFile;
};

class Bytes final : public ByteSource {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Read(char* buffer, std::size_t count) override {
    const std::size_t n = std::min(count, size_ - at_);
    for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(data_[at_ + i]);
    at_ += n;
    return n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Data fixture;
  Bytes text(data, size);
  ReadingCursor cursor(text, *fixture.index, &*fixture.wordFile);
  std::size_t bytes = 0;
  bool cutShort = false;  // the text ended after a lead byte, shown as a pair
  for (ReadingStep step; (step = cursor.Next()).kind != ReadingStep::Kind::kEnd;) {
    REQUIRE(!cutShort);
    bytes += step.length;
    cutShort = bytes == size + 1;
    if (step.kind == ReadingStep::Kind::kSpoken) REQUIRE(step.unit >= 0 && step.unit < kLines + 8);
    if (step.cellWidth == 0) REQUIRE(step.kind == ReadingStep::Kind::kSpoken && step.length == 0);
    else REQUIRE(step.length == (step.cellWidth == 9 ? 1 : 2));
  }
  REQUIRE(bytes == size + (cutShort ? 1 : 0));
  return 0;
}
