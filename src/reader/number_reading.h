// Numbers written in ASCII digits, read aloud as Chinese: cardinals,
// decimals, percentages, years, times, dotted numbers, negatives, and long
// runs of digits one by one.
#pragma once

#include <span>
#include <vector>

#include "reader/word_file.h"

// One piece of a number's reading, in the order it is heard and shown.
struct NumberPiece {
  int cell;          // the text's character it shows, by byte offset; -1: heard with no cell of its own
  Hanzi hanzi;       // the numeral heard; 0: the cell is shown silently, beginning no pause
  bool wordStart;    // its numeral begins a word
  bool digit;        // a digit read one by one
};

// A number's bytes yield at most this many syllables each: a digit with its
// place, and 百分之 of a percent sign, is the most (21% is 百分之二十一, six
// from three). A character's two bytes yield one.
inline constexpr std::size_t kMostSyllablesPerByte = 2;

struct NumberReading {
  std::size_t length = 0;  // bytes of text read; 0: text starts no number
  std::vector<NumberPiece> pieces;
};

// The number text starts with; before is the byte in front of text. Digits
// joined to letters (ext4, i386) start none, nor does a '-' after a digit or
// a letter (3-5). Every character of the number has a piece with its cell.
NumberReading ReadNumber(std::span<const BYTE> text, BYTE before);
