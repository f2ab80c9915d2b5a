// The hanzi the readings by word name, by their GB2312 bytes.
#pragma once

#include <algorithm>
#include <array>

#include "reader/word_file.h"

namespace hanzi {

inline constexpr Hanzi kYi = 0xD2BB;     // 一
inline constexpr Hanzi kBu = 0xB2BB;     // 不
inline constexpr Hanzi kDi = 0xB5DA;     // 第
inline constexpr Hanzi kYue = 0xD4C2;    // 月
inline constexpr Hanzi kRi = 0xC8D5;     // 日
inline constexpr Hanzi kHao = 0xBAC5;    // 号
inline constexpr Hanzi kNian = 0xC4EA;   // 年

inline constexpr Hanzi kLing = 0xC1E3;   // 零
inline constexpr Hanzi kLiang = 0xC1BD;  // 两
inline constexpr Hanzi kShi = 0xCAAE;    // 十
inline constexpr Hanzi kBai = 0xB0D9;    // 百
inline constexpr Hanzi kQian = 0xC7A7;   // 千
inline constexpr Hanzi kWan = 0xCDF2;    // 万
inline constexpr Hanzi kYiYi = 0xD2DA;   // 亿
inline constexpr Hanzi kFu = 0xB8BA;     // 负
inline constexpr Hanzi kDian = 0xB5E3;   // 点
inline constexpr Hanzi kFen = 0xB7D6;    // 分
inline constexpr Hanzi kMiao = 0xC3EB;   // 秒
inline constexpr Hanzi kZhi = 0xD6AE;    // 之

// 零 一 二 三 四 五 六 七 八 九, by digit.
inline constexpr std::array<Hanzi, 10> kDigits = {0xC1E3, 0xD2BB, 0xB6FE, 0xC8FD, 0xCBC4,
                                                  0xCEE5, 0xC1F9, 0xC6DF, 0xB0CB, 0xBEC5};

// 这 那 每 同 下 上 某 前 后 哪 另 任: after them a closing 一 changes as before a syllable.
inline constexpr std::array<Hanzi, 12> kYiDemonstratives = {0xD5E2, 0xC4C7, 0xC3BF, 0xCDAC, 0xCFC2, 0xC9CF,
                                                            0xC4B3, 0xC7B0, 0xBAF3, 0xC4C4, 0xC1ED, 0xC8CE};
// 统 唯 单 专 划 归 逐 合 均 纯 万 初 独: a word of them with 一 second keeps yi1.
inline constexpr std::array<Hanzi, 13> kYiFirsts = {0xCDB3, 0xCEA8, 0xB5A5, 0xD7A8, 0xBBAE, 0xB9E9, 0xD6F0,
                                                    0xBACF, 0xBEF9, 0xB4BF, 0xCDF2, 0xB3F5, 0xB6C0};
// 百 千 万 亿: a 一 before them changes as before any syllable.
inline constexpr std::array<Hanzi, 4> kPowers = {kBai, kQian, kWan, kYiYi};

template <std::size_t N>
constexpr bool IsOneOf(Hanzi c, const std::array<Hanzi, N>& set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

constexpr bool IsNumeral(Hanzi c) {
  return IsOneOf(c, kDigits) || c == kLiang || c == kShi || IsOneOf(c, kPowers);
}

}  // namespace hanzi
