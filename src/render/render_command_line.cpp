#include "render/render_command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: speak-render TEXT OUT.wav [--ticker PNG]\n";

constexpr const char* kHelp =
    "\n"
    "Reads the GB2312 text TEXT as Salvoren Speak reads it aloud, and writes\n"
    "what it would play to the wave file OUT.wav, in the voice bank's format:\n"
    "the syllables back to back, and a pause of 300 ms after every run of\n"
    "characters that are shown but not spoken. It uses the dictionary, the\n"
    "voice bank and the Font setting of the speak in its own folder, shows no\n"
    "window and records nothing in speak's settings.\n"
    "\n"
    "  --ticker PNG  also save the ticker line, as it stands at the end, as PNG\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "While it renders, a progress line is shown on standard error if that is a\n"
    "terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  rendered\n"
    "  1  the program's own start-up failed (it says why)\n"
    "  2  the command line is wrong\n"
    "  3  TEXT cannot be read, is a sound file (its path holds \".wav\": it\n"
    "     would be played whole), or its path is too long for the program\n"
    "  4  the dictionary or the voice bank is missing or unusable\n"
    "  5  OUT.wav cannot be written, or is a terminal, a FIFO or a socket\n"
    "  6  the ticker image cannot be written\n";

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "speak-render: %s\n%sTry 'speak-render --help'.\n", problem.c_str(), kUsage);
  return kUsageError;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, RenderRequest& request) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      std::printf("%s%s", kUsage, kHelp);
      return kRendered;
    } else if (arg == "--version") {
      std::printf("speak-render (Salvoren Speak) %s\n", SPEAK_VERSION);
      return kRendered;
    } else if (arg == "--ticker") {
      if (++i == argc) return UsageError("--ticker needs a file name");
      request.ticker = argv[i];
    } else if (arg.starts_with("--ticker=")) {
      request.ticker = std::string(arg.substr(9));
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
  }
  if (files.size() != 2) return UsageError("expected TEXT and OUT.wav");
  request.text = files[0];
  request.out = files[1];
  return std::nullopt;
}
