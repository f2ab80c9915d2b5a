/*
 * Builds the test dictionary and word file from readable tables, then runs them through the
 * program's own packing and parsing. A syllable's position in kLines is its unit number, and the
 * dictionary's lines, the tone lines and the readings of words all depend on that one numbering.
 * MakeWordFile also serves tests that bring their own words but keep the fixture's syllables.
 */
#include "reader/word_fixture.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// The buffer is ample both ways, since two GB2312 bytes become at most three in UTF-8. iconv takes
// a non-const input pointer but does not write through it. The descriptor is closed before the
// result is tested, so that a failed conversion does not leak it.
std::string Convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const std::size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible: " + std::string(in));
  out.resize(out.size() - dstLeft);
  return out;
}

// The fixture's voice bank, one line per unit: a syllable and the hanzi
// listed on it. A hanzi's first line is its own reading; later lines are
// readings it takes in words or by tone change.
const std::pair<const char*, const char*> kLines[] = {
    {"xing2", "行"}, {"hang2", "航行"}, {"yin2", "银"},  {"zou3", "走"},   {"zhong4", "重"}, {"chong2", "虫重"},
    {"xin1", "新"},  {"yi1", "一"},     {"yi2", "移"},   {"yi4", "亿"},   {"yi5", "一"},    {"ge4", "个"},
    {"ge5", "个"},   {"di4", "第"},     {"kan4", "看"},  {"bu4", "不"},   {"bu2", "不"},    {"bu5", "不"},
    {"shi4", "是"},  {"hao3", "好"},    {"hao2", "豪"},  {"ni3", "你"},   {"ni2", "泥"},    {"ling2", "零"},
    {"er4", "二"},   {"liang3", "两"},  {"san1", "三"},  {"si4", "四"},   {"wu3", "五"},    {"wu2", "无"},
    {"liu4", "六"},  {"qi1", "七"},     {"ba1", "八"},   {"jiu3", "九"},  {"shi2", "十"},   {"bai3", "百"},
    {"qian1", "千"}, {"wan4", "万"},    {"fu4", "负"},   {"dian3", "点"}, {"fen1", "分"},   {"zhi1", "之"},
    {"nian2", "年"}, {"tong3", "统"},   {"zhe4", "这"},  {"tian1", "天"}, {"zhan3", "展"},  {"zhan2", "斩"},
    {"lan3", "览"},  {"lan2", "蓝"},    {"guan3", "馆"}, {"yue4", "月"},  {"ri4", "日"},    {"shu3", "鼠"},
    {"biao1", "标"}, {"mei3", "美"},    {"mei2", "没"},
};

// Each entry is a word, its cost and, optionally, one syllable per hanzi. The syllables must occur
// in kLines, as Unit returns -1 for others. 银行 is written with units 2 and 1. The order here is
// free because MakeWordFile sorts.
const std::vector<std::string> kWords = {
    "银行 300 yin2 hang2", "行走 400",   "重新 200 chong2 xin1", "一个 100 yi1 ge5", "第一 500",
    "不是 150",            "你好 250",   "统一 600",             "之一 600",          "这一 700",
    "展览馆 900",          "展览 800",   "美好 500",             "一天 400",
};

}  // namespace

std::string Gb(std::string_view utf8) { return Convert(utf8, "GB2312", "UTF-8"); }
std::string Utf8(std::string_view gb) { return Convert(gb, "UTF-8", "GB2312"); }

WordFixture::WordFixture() {
  for (const auto& [syllable, hanzi] : kLines) {
    pinyin.emplace_back(syllable);
    dictionaryFile += std::string(syllable) + " " + Gb(hanzi) + "\r\n";
  }
  // Needs pinyin complete, because the units are numbered from it.
  wordFile = MakeWordFile(*this, kWords);
  packed = PackDictionary({reinterpret_cast<const BYTE*>(dictionaryFile.data()), dictionaryFile.size()});
  // packed is declared before dictionary in the struct, so it is destroyed after the index built
  // from its bytes.
  dictionary = std::make_unique<DictionaryIndex>(packed.data());
  auto parsed = WordFile::Parse({reinterpret_cast<const BYTE*>(wordFile.data()), wordFile.size()});
  if (!parsed) throw std::runtime_error("the fixture's word file does not parse");
  words = std::make_unique<WordFile>(std::move(*parsed));
}

int WordFixture::Unit(std::string_view syllable) const {
  const auto found = std::find(pinyin.begin(), pinyin.end(), syllable);
  return found == pinyin.end() ? -1 : static_cast<int>(found - pinyin.begin());
}

// Syllables that differ only in their last digit share one tone line. The yi syllables are units
// 7, 8, 9 and 10 with no yi3, which gives "T 7 8 - 9 10". The separate list of bases keeps the
// lines in the bank's order, where the map alone would sort them.
std::string MakeWordFile(const WordFixture& fixture, const std::vector<std::string>& wordLines, unsigned unknownCost) {
  std::string file = "SALVOREN-WORDS 1 " + std::to_string(unknownCost) + "\r\n";
  std::vector<std::string> bases;
  std::map<std::string, std::vector<std::string>> tones;
  for (std::size_t unit = 0; unit < fixture.pinyin.size(); ++unit) {
    const std::string& syllable = fixture.pinyin[unit];
    const std::string base = syllable.substr(0, syllable.size() - 1);
    if (!tones.contains(base)) {
      bases.push_back(base);
      tones[base] = std::vector<std::string>(5, "-");
    }
    // The last character must be a digit from 1 to 5, which picks slot 0 to 4; anything else would
    // index outside the five.
    tones[base][static_cast<std::size_t>(syllable.back() - '1')] = std::to_string(unit);
  }
  for (const std::string& base : bases) {
    file += "T";
    for (const std::string& unit : tones[base]) file += " " + unit;
    file += "\r\n";
  }
  std::vector<std::string> words;
  for (const std::string& line : wordLines) {
    std::istringstream fields(line);
    std::string word, cost, syllable;
    fields >> word >> cost;
    std::string out = Gb(word) + " " + cost;
    while (fields >> syllable) out += " " + std::to_string(fixture.Unit(syllable));
    words.push_back(out);
  }
  // Sorts whole lines by their GB2312 bytes, compared as unsigned. The space after a word is lower
  // than any hanzi byte, so 展览 comes before 展览馆. A word given twice stays in twice.
  std::sort(words.begin(), words.end());
  for (const std::string& word : words) file += word + "\r\n";
  return file;
}
