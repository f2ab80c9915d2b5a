// speak-render's command line: TEXT OUT.wav [--ticker PNG], --help, --version.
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

struct RenderRequest {
  std::string text;
  std::string out;
  std::optional<std::string> ticker;
};

// Fills request, or answers --help, --version or a usage error (on standard
// output or standard error) and returns the status to exit with.
std::optional<int> ReadCommandLine(int argc, char** argv, RenderRequest& request);
