/*
 * Sorts the arguments into one file name or the first argument refused.
 */
#include "platform/framework/command_line_info.h"

ParsedArguments ParseArguments(std::span<const std::string> arguments) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" counts as a file name, and so does "-x" after "--".
    const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    // A refusal also drops a file already taken.
    if (option || parsed.file || argument.empty()) return {std::nullopt, argument};
    parsed.file = argument;
  }
  return parsed;
}
