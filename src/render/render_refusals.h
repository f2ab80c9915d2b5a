// What speak-render refuses before the program starts reading: each with
// its exit status and its message.
#pragma once

#include <optional>
#include <string>

#include "reader/data_paths.h"

struct Refusal {
  int status;
  std::string message;
};

// The text goes into the program's path array, made absolute as the window
// makes it, and is read, never played.
std::optional<Refusal> RefuseText(const std::string& text);

// The data files the reader needs must be regular files that open for
// reading, at paths its array holds.
std::optional<Refusal> RefuseData(const DataPaths& data);

// The files a run reads: the text (also when it came through standard
// input, fromStandardInput) and the data files.
struct ReadFiles {
  std::string text;
  bool fromStandardInput = false;
  DataPaths data;
};

// OUT must not be a file the run reads, which it would overwrite, nor,
// unless forced, an existing file that is no sound file (a second text, a
// Makefile): a name meant for something else.
std::optional<Refusal> RefuseOutput(const std::string& out, const ReadFiles& read, bool force);

// The ticker image must not be a file the run reads (the font included) or
// OUT.
std::optional<Refusal> RefuseTicker(const std::string& ticker, const ReadFiles& read,
                                    const std::optional<std::string>& out);
