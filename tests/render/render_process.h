// speak-render run as a program, as a user at a shell runs it.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Outcome {
  int status;  // -1: killed, or did not finish
  std::string out;
  std::string err;
};

// Runs the program with no display and no Qt platform chosen: it must
// choose offscreen itself. The glyph font is looked for in workDir;
// standard input is stdinFile, else empty. environment sets variables
// for it, or takes them away where the value is empty.
using Environment = std::vector<std::pair<std::string, std::string>>;
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& configDir, const std::string& workDir = {},
                   const std::string& stdinFile = {}, const Environment& environment = {});
