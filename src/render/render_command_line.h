// speak-render's command line: the operands TEXT and OUT, "-" for standard
// input or output, and the options of render_options.h.
#pragma once

#include <optional>
#include <string>

// Exit statuses, one per kind of failure.
enum RenderStatus : int {
  kRendered = 0,
  kNotStarted = 1,  // the program's own start-up failed
  kUsageError = 2,
  kTextRefused = 3,   // unreadable, a sound file, or a path the program cannot hold
  kDataUnusable = 4,  // the dictionary or the voice bank
  kOutputUnwritable = 5,
  kTickerUnwritable = 6,
};

inline constexpr const char* kStandardStream = "-";

struct RenderRequest {
  std::string program;                      // as invoked, for every message
  std::string text;                         // a path, or kStandardStream: standard input
  std::optional<std::string> textArgument;  // --text: the text itself, UTF-8
  std::optional<std::string> out;           // none: read aloud; kStandardStream: standard output
  std::optional<std::string> ticker;
  bool force = false;                       // OUT is replaced even when it is no sound file
  std::optional<int> speed;                 // percent of the normal pace; none: the profile's
  bool pinyin = false;                      // reading aloud: each spoken character with its syllable
  std::optional<bool> readByWord;           // --readings; none: the Readings setting
  bool quiet = false;                       // no characters printed, no progress line
};

// Fills request, or answers -h, --help, --version or a usage error (on
// standard output, or one line on standard error) and returns the status
// to exit with.
std::optional<int> ReadCommandLine(int argc, char** argv, RenderRequest& request);

// "Cannot write standard output: why", in the program's language.
std::string CannotWriteStandardOutput(const std::string& why);
