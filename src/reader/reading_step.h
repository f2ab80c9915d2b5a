// The reading step: what the text asks for next (a character shown without
// sound, a character spoken, or the end), decided without windows, sound or
// clock. The reading loop carries the steps out; tests read a text in memory.
//
// The cursor reads the text a run at a time (the characters up to and
// including the next silent one, never past a line feed, at most kRunBytes)
// and has the planner turn the whole run into steps, so that a reading may
// depend on the characters around it. Read by word, a digit and the signs
// a number is written with do not end a run, and a run may be longer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/win_types.h"
#include "reader/dictionary.h"

// The text, read forward only.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to count bytes into buffer; fewer only at the end of the text or on a
  // read error, which ends it too.
  virtual std::size_t Read(char* buffer, std::size_t count) = 0;
};

// One character as the text holds it. A byte from 0x01 to 0x7F stands
// alone; any other byte leads a pair with the byte after it, whatever that
// is. A lead byte the text ends after is a pair with a zero second byte.
struct TextCharacter {
  std::array<char, 2> bytes{};
  std::uint8_t length = 0;  // 1 or 2
  bool complete = true;     // false: the text ended after the lead byte
};

struct ReadingStep {
  enum class Kind : std::uint8_t { kEnd, kSilent, kSpoken };
  Kind kind = Kind::kEnd;
  // The character's pattern as g_szChar holds it from byte 0: length bytes.
  std::array<char, 2> bytes{};
  std::uint8_t length = 0;
  // The character as m_wChar holds it: the bytes in text order as a
  // little-endian word.
  std::int16_t character = 0;
  int cellWidth = 0;  // pixels the ticker moves for it; kSpoken 0: heard with no cell of its own
  LONG unit = -1;     // kSpoken: the syllable number
  // kSilent: whether it begins a pause; a number's separator and the zeros
  // not said are shown silently with the syllable after them.
  bool beginsPause = true;
};

// A run never holds more bytes than this; a pair is never split.
inline constexpr std::size_t kRunBytes = 64;
// Read by word: a clause and the numbers in it are planned whole.
inline constexpr std::size_t kWordRunBytes = 512;

class WordFile;

// The syllable of a whole pair the dictionary holds, else -1.
std::int16_t SyllableOf(const TextCharacter& c, const DictionaryIndex& dictionary);

// Appends the steps that read the run aloud, in text order; every
// character's bytes go with exactly one step.
void PlanRun(std::span<const TextCharacter> run, const DictionaryIndex& dictionary,
             std::vector<ReadingStep>& steps);

class ReadingCursor {
 public:
  // All must outlive the cursor. Without words, one reading per character.
  ReadingCursor(ByteSource& text, const DictionaryIndex& dictionary, const WordFile* words = nullptr);

  // The next step; kEnd once the text is exhausted or the reading has been
  // cancelled, and at every call after that.
  ReadingStep Next();
  // Goes on after the first line feed not yet stepped over, whether it was
  // read ahead or is still in the text; without one the text ends.
  void Skip();
  // Ends the reading: the next step is the end.
  void Cancel();

 private:
  void ReadRun();
  bool ReadCharacter(TextCharacter& c);

  ByteSource& text_;
  const DictionaryIndex& dictionary_;
  const WordFile* words_;
  char before_ = '\n';  // the last byte of the run before
  std::vector<TextCharacter> run_;
  std::vector<ReadingStep> ahead_;  // planned, not yet handed out from next_ on
  std::size_t next_ = 0;
  bool ended_ = false;
};
