#include "reader/number_reading.h"

#include <initializer_list>
#include <utility>

#include "reader/hanzi_codes.h"

namespace {

// A run of more digits than this is a phone or serial number.
constexpr std::size_t kLongestCardinal = 8;
// Thousands separators carry a cardinal up to hundreds of billions.
constexpr std::size_t kLongestSeparated = 12;

constexpr Hanzi kFullWidthMinus = 0xA3AD;    // －
constexpr Hanzi kFullWidthPercent = 0xA3A5;  // ％

bool IsDigit(BYTE b) { return b >= '0' && b <= '9'; }
bool IsLetter(BYTE b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsTwoByte(BYTE b) { return static_cast<signed char>(b) <= 0; }

class NumberReader {
 public:
  explicit NumberReader(std::span<const BYTE> text) : text_(text) {}

  BYTE At(std::size_t i) const { return i < text_.size() ? text_[i] : 0; }
  Hanzi HanziAt(std::size_t i) const { return i + 1 < text_.size() ? MakeHanzi(text_[i], text_[i + 1]) : 0; }
  std::size_t DigitsAt(std::size_t i) const {
    std::size_t n = 0;
    while (IsDigit(At(i + n))) ++n;
    return n;
  }
  int ValueOf(std::size_t i, std::size_t n) const {
    int value = 0;
    for (std::size_t k = 0; k < n; ++k) value = value * 10 + (At(i + k) - '0');
    return value;
  }

  void Add(int cell, Hanzi h, bool wordStart, bool digit = false) {
    pieces_.push_back({cell, h, wordStart, digit});
  }
  void AddWord(std::initializer_list<Hanzi> word) {
    bool first = true;
    for (const Hanzi h : word) Add(-1, h, std::exchange(first, false));
  }

  // A 一 just read that ends a group beside a point is the digit one (1.5, 6.1.2, 1:30).
  void MarkDigitOne() {
    if (!pieces_.empty() && pieces_.back().hanzi == hanzi::kYi) pieces_.back().digit = true;
  }
  void AddPoint(std::size_t cell) {
    MarkDigitOne();
    Add(static_cast<int>(cell), hanzi::kDian, true);
  }

  void OneByOne(const std::vector<std::size_t>& cells) {
    for (const std::size_t cell : cells) Add(static_cast<int>(cell), hanzi::kDigits[At(cell) - '0'], true, true);
  }

  // A whole number, its digits at cells, no leading zero unless it is 0.
  void Cardinal(const std::vector<std::size_t>& cells) {
    const std::size_t n = cells.size();
    std::vector<int> v(n);
    for (std::size_t k = 0; k < n; ++k) v[k] = At(cells[k]) - '0';
    const auto place = [&](std::size_t k) { return n - 1 - k; };
    const auto groupHasDigit = [&](std::size_t group) {
      for (std::size_t k = 0; k < n; ++k)
        if (place(k) / 4 == group && v[k] != 0) return true;
      return false;
    };
    if (n == 1 && v[0] == 0) {
      Add(static_cast<int>(cells[0]), hanzi::kLing, true);
      return;
    }
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t p = place(k);
      const int cell = static_cast<int>(cells[k]);
      if (v[k] == 0) {
        Add(cell, ZeroSaid(v, k) ? hanzi::kLing : 0, k == 0);
      } else if (v[k] == 1 && p % 4 == 1 && k == 0) {
        Add(cell, hanzi::kShi, true);  // 十二, not 一十二
      } else {
        // 两 before 百 and 千, and alone before 万 and 亿: 两千, 两万, but 二十, 十二万.
        const bool liang = v[k] == 2 && (p % 4 >= 2 || (p % 4 == 0 && p > 0 && k == 0));
        Add(cell, liang ? hanzi::kLiang : hanzi::kDigits[static_cast<std::size_t>(v[k])], k == 0);
        static constexpr Hanzi kPlaces[] = {0, hanzi::kShi, hanzi::kBai, hanzi::kQian};
        if (p % 4 != 0) Add(-1, kPlaces[p % 4], false);
      }
      if (p % 4 == 0 && p > 0 && groupHasDigit(p / 4)) Add(-1, p == 4 ? hanzi::kWan : hanzi::kYiYi, false);
    }
  }

  // 零 is said once for a run of zeros with a digit after it: on the run's
  // first zero, the run cut where 万 and 亿 are said; the zeros that end a
  // group are said only when they are the whole group (一千万一千, 一亿零一千).
  static bool ZeroSaid(const std::vector<int>& v, std::size_t k) {
    const std::size_t n = v.size();
    const auto place = [&](std::size_t i) { return n - 1 - i; };
    if (k > 0 && v[k - 1] == 0 && place(k - 1) / 4 == place(k) / 4) return false;
    std::size_t last = k;
    while (last + 1 < n && v[last + 1] == 0 && place(last + 1) / 4 == place(k) / 4) ++last;
    if (last + 1 >= n || v[last + 1] == 0) return false;
    const bool endsGroup = place(last) % 4 == 0;
    return !endsGroup || place(k) % 4 == 3;
  }

  std::vector<std::size_t> Cells(std::size_t first, std::size_t count) const {
    std::vector<std::size_t> cells;
    for (std::size_t i = 0; i < count; ++i) cells.push_back(first + i);
    return cells;
  }

  void Number(const std::vector<std::size_t>& cells, bool separated) {
    const std::size_t limit = separated ? kLongestSeparated : kLongestCardinal;
    if (cells.size() > limit || (cells.size() > 1 && At(cells[0]) == '0'))
      OneByOne(cells);
    else
      Cardinal(cells);
  }

  // Shows every character of text_[0, length) that no piece shows, silently
  // with the syllable after it.
  NumberReading Finish(std::size_t length) && {
    NumberReading reading;
    reading.length = length;
    std::size_t next = 0;
    const auto fillTo = [&](std::size_t end) {
      while (next < end) {
        reading.pieces.push_back({static_cast<int>(next), 0, false, false});
        next += IsTwoByte(At(next)) ? 2 : 1;
      }
    };
    for (const NumberPiece& piece : pieces_) {
      if (piece.cell >= 0) {
        fillTo(static_cast<std::size_t>(piece.cell));
        next = static_cast<std::size_t>(piece.cell) + (IsTwoByte(At(static_cast<std::size_t>(piece.cell))) ? 2 : 1);
      }
      reading.pieces.push_back(piece);
    }
    fillTo(length);
    return reading;
  }


 private:
  std::span<const BYTE> text_;
  std::vector<NumberPiece> pieces_;
};

}  // namespace

NumberReading ReadNumber(std::span<const BYTE> text, BYTE before) {
  NumberReader r(text);
  if (IsDigit(before) || IsLetter(before)) return {};
  std::size_t i = 0;
  bool negative = false;
  if (r.At(0) == '-' && r.DigitsAt(1) > 0) {
    negative = true;
    i = 1;
  } else if (r.HanziAt(0) == kFullWidthMinus && r.DigitsAt(2) > 0) {
    negative = true;
    i = 2;
  }
  const std::size_t start = i;
  std::size_t digits = r.DigitsAt(start);
  // Digits in a word of letters are read as the letters are: not at all.
  if (digits == 0 || IsLetter(r.At(start + digits))) return {};
  if (negative) r.Add(0, hanzi::kFu, true);

  // The whole part, with its thousands separators.
  std::vector<std::size_t> whole = r.Cells(start, digits);
  i = start + digits;
  bool separated = false;
  while (digits <= 3 && r.At(i) == ',' && r.DigitsAt(i + 1) == 3) {
    for (std::size_t k = 1; k <= 3; ++k) whole.push_back(i + k);
    separated = true;
    i += 4;
  }

  // 10:30, 十点三十分.
  if (!separated && !negative && digits <= 2 && r.At(i) == ':' && r.DigitsAt(i + 1) == 2 &&
      r.ValueOf(start, digits) <= 23 && r.ValueOf(i + 1, 2) <= 59) {
    // 08:30 is 八点, its zero shown silently.
    r.Cardinal(digits == 2 && r.At(start) == '0' ? r.Cells(start + 1, 1) : whole);
    r.AddPoint(i);
    const int minutes = r.ValueOf(i + 1, 2);
    if (minutes > 0) {
      if (minutes < 10)
        r.Add(static_cast<int>(i + 1), hanzi::kLing, true);
      const std::size_t first = minutes < 10 ? i + 2 : i + 1;
      r.Cardinal(r.Cells(first, i + 3 - first));
      r.Add(-1, hanzi::kFen, true);
    }
    return std::move(r).Finish(i + 3);
  }

  // The groups after points: one is a decimal fraction, more a dotted number.
  std::vector<std::pair<std::size_t, std::size_t>> groups;  // point, digits
  for (std::size_t at = i; r.At(at) == '.' && r.DigitsAt(at + 1) > 0; at += 1 + groups.back().second)
    groups.emplace_back(at, r.DigitsAt(at + 1));
  if (separated && groups.size() > 1) groups.clear();

  const std::size_t percentAt = groups.empty() ? i : groups.back().first + 1 + groups.back().second;
  const bool percent = groups.size() <= 1 && (r.At(percentAt) == '%' || r.HanziAt(percentAt) == kFullWidthPercent);
  if (percent) r.AddWord({hanzi::kBai, hanzi::kFen, hanzi::kZhi});

  if (groups.size() >= 2) {
    // 6.1.2: group by group.
    r.Number(whole, false);
    for (const auto& [point, count] : groups) {
      r.AddPoint(point);
      r.Number(r.Cells(point + 1, count), false);
    }
    r.MarkDigitOne();
    return std::move(r).Finish(groups.back().first + 1 + groups.back().second);
  }
  if (!separated && !negative && !percent && groups.empty() && digits == 4 && r.HanziAt(i) == hanzi::kNian)
    r.OneByOne(whole);  // 2026年: 二〇二六年
  else
    r.Number(whole, separated);
  std::size_t end = i;
  if (!groups.empty()) {
    const auto [point, count] = groups.front();
    r.AddPoint(point);
    r.OneByOne(r.Cells(point + 1, count));
    end = point + 1 + count;
  }
  if (percent) end += r.At(end) == '%' ? 1 : 2;
  return std::move(r).Finish(end);
}
