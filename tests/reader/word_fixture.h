// A small dictionary and word file, written in pinyin and UTF-8 and turned
// into the GB2312 files the program reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/dictionary.h"
#include "reader/word_file.h"

// GB2312 bytes of a UTF-8 string.
std::string Gb(std::string_view utf8);
// UTF-8 of GB2312 bytes.
std::string Utf8(std::string_view gb);

struct WordFixture {
  WordFixture();

  std::vector<std::string> pinyin;  // by unit
  std::string dictionaryFile;       // speak.GB's bytes
  std::string wordFile;             // speak.WRD's bytes
  std::vector<BYTE> packed;
  std::unique_ptr<DictionaryIndex> dictionary;
  std::unique_ptr<WordFile> words;

  // The unit of a syllable such as "hang2"; -1 when the fixture lacks it.
  int Unit(std::string_view syllable) const;
};

// A word file of tone lines for fixture's syllables and the given word
// lines ("银行 100 yin2 hang2"), sorted as the format asks.
std::string MakeWordFile(const WordFixture& fixture, const std::vector<std::string>& wordLines,
                         unsigned unknownCost = 10000);
