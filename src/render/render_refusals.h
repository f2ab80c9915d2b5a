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

// The text goes into the program's path array and is read, never played.
std::optional<Refusal> RefuseText(const std::string& text);

// The data files the reader needs must be regular files that open for
// reading, at paths its array holds.
std::optional<Refusal> RefuseData(const DataPaths& data);

// OUT must not be the text or a data file, which it would overwrite.
std::optional<Refusal> RefuseOutput(const std::string& out, const std::string& text, const DataPaths& data);
