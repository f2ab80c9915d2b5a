#include "reader/tone_sandhi.h"

#include <vector>

#include "reader/hanzi_codes.h"

namespace {

using hanzi::IsNumeral;
using hanzi::IsOneOf;

// The tone a 一 or 不 in front of s hears: a neutral syllable counts with its
// character's own tone (一个 yi2 ge5).
int HeardTone(const Syllable& s, const WordFile& tones) {
  const int tone = tones.ToneOf(s.unit);
  return tone == 5 ? tones.ToneOf(s.own) : tone;
}

int ToneBefore(const Syllable& next, const WordFile& tones) { return HeardTone(next, tones) == 4 ? 2 : 4; }

int YiTone(std::span<const Syllable> run, std::size_t i, const WordFile& tones) {
  const Syllable& yi = run[i];
  const Syllable* prev = i > 0 ? &run[i - 1] : nullptr;
  const Syllable* next = i + 1 < run.size() ? &run[i + 1] : nullptr;
  if (yi.digit) return 1;
  // V一V: 看一看.
  if (prev != nullptr && next != nullptr && prev->hanzi == next->hanzi && !IsNumeral(prev->hanzi)) return 5;
  if (prev != nullptr && prev->hanzi == hanzi::kDi) return 1;
  if (next == nullptr) return 1;
  // 一百, 一千, 一万, 一亿 change even beside other numerals; 十一, 一二 do not.
  if (IsOneOf(next->hanzi, hanzi::kPowers)) return ToneBefore(*next, tones);
  if (IsNumeral(next->hanzi) || (prev != nullptr && IsNumeral(prev->hanzi))) return 1;
  // 一月, and a date's 一日 or 一号.
  if (next->hanzi == hanzi::kYue) return 1;
  if (prev != nullptr && prev->hanzi == hanzi::kYue && (next->hanzi == hanzi::kRi || next->hanzi == hanzi::kHao))
    return 1;
  if (!yi.wordStart) {
    // 统一战线; and a word it ends, 之一, unless 这一 and the like.
    if (prev->wordStart && IsOneOf(prev->hanzi, hanzi::kYiFirsts)) return 1;
    if (next->wordStart && !IsOneOf(prev->hanzi, hanzi::kYiDemonstratives)) return 1;
  }
  return ToneBefore(*next, tones);
}

int BuTone(std::span<const Syllable> run, std::size_t i, const WordFile& tones) {
  const Syllable* prev = i > 0 ? &run[i - 1] : nullptr;
  const Syllable* next = i + 1 < run.size() ? &run[i + 1] : nullptr;
  if (next == nullptr) return 4;
  // V不V: 好不好.
  if (prev != nullptr && prev->hanzi == next->hanzi) return 5;
  return HeardTone(*next, tones) == 4 ? 2 : 4;
}

void SetTone(Syllable& s, int tone, const WordFile& tones) {
  const std::int16_t unit = tones.InTone(s.unit, tone);
  if (unit >= 0) s.unit = unit;
}

}  // namespace

void ApplyToneSandhi(std::span<Syllable> run, const WordFile& tones) {
  // Every rule looks at the citation tones, not at a neighbour already changed.
  const std::vector<Syllable> citation(run.begin(), run.end());
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (citation[i].hanzi == hanzi::kYi)
      SetTone(run[i], YiTone(citation, i, tones), tones);
    else if (citation[i].hanzi == hanzi::kBu)
      SetTone(run[i], BuTone(citation, i, tones), tones);
    else if (i + 1 < run.size() && !citation[i + 1].wordStart && tones.ToneOf(citation[i].unit) == 3 &&
             tones.ToneOf(citation[i + 1].unit) == 3)
      SetTone(run[i], 2, tones);
  }
}
