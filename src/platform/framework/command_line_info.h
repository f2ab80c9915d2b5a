// CCommandLineInfo: what the command line asks the program to do at
// start-up, as CWinApp::ParseCommandLine reads it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen };
  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;  // for FileOpen
};

// The arguments after the program's name, the toolkit's own taken out
// already: one FILE opens it. Anything else (an option, a second
// argument) is refused; the first such argument comes back, and the
// program then starts as with none.
struct ParsedArguments {
  std::optional<std::string> file;
  std::optional<std::string> unknown;
};
ParsedArguments ParseArguments(std::span<const std::string> arguments);
