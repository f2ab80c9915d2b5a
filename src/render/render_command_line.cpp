#include "render/render_command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/media/sound_file_type.h"
#include "platform/system/module_path.h"
#include "platform/system/utf8.h"

namespace {

constexpr const char* kHelp =
    "Reads a Chinese text as Salvoren Speak reads it aloud: the syllables back\n"
    "to back, and a pause of 300 ms after every run of characters that are\n"
    "shown but not spoken. It uses the dictionary, the voice bank and the Font\n"
    "setting of the speak in its own folder, shows no window and records\n"
    "nothing in speak's settings.\n"
    "\n"
    "With no OUT it reads the text aloud on the sound output, printing each\n"
    "character as it is shown; Ctrl-C ends the reading after the syllable\n"
    "being spoken. With OUT it writes what it would play to that file, in the\n"
    "voice bank's sample format; the extension (any case) chooses the file\n"
    "format: .wav (or none) WAV, .flac FLAC, .ogg Ogg Vorbis, .mp3 MP3.\n"
    "\n"
    "TEXT is read as UTF-16 or UTF-8 when it starts with a byte-order mark,\n"
    "as UTF-8 when it is valid UTF-8 holding a Chinese or full-width\n"
    "character, and otherwise as the GB2312 bytes it holds (GBK, GB18030 and\n"
    "Big5 are not converted). Traditional characters of a UTF text become\n"
    "simplified; what GB2312 still lacks is shown as a full-width question\n"
    "mark and not spoken.\n"
    "\n"
    "  TEXT, -f TEXT   the text file; - reads standard input\n"
    "  --text STRING   reads STRING itself, as UTF-8\n"
    "  OUT, -w OUT     the sound file; - writes a WAV stream to standard output\n"
    "  --ticker PNG    also save the ticker line, as it stands at the end, as PNG\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "While it writes a file, a progress line is shown on standard error if\n"
    "that is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  rendered, or read aloud to the end\n"
    "  1  the program's own start-up failed (it says why)\n"
    "  2  the command line is wrong (also --text that is not UTF-8, or an\n"
    "     extension of OUT that names no format offered)\n"
    "  3  TEXT cannot be read or is no regular file, is a sound file (its path\n"
    "     holds \".wav\": it would be played whole), or its path is too long\n"
    "     for the program\n"
    "  4  the dictionary or the voice bank is missing, no regular file, or\n"
    "     unusable\n"
    "  5  OUT cannot be written, or is a terminal, a FIFO or a socket\n"
    "  6  the ticker image cannot be written\n";

void PrintUsage(std::FILE* to, const std::string& program) {
  std::fprintf(to, "Usage: %s [--ticker PNG] TEXT|-f TEXT|--text STRING [OUT|-w OUT]\n", program.c_str());
}

int UsageError(const std::string& program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s (try '%s --help')\n", program.c_str(), problem.c_str(), program.c_str());
  return kUsageError;
}

// The value of an option given as "-f VALUE", "-fVALUE", "--text VALUE" or
// "--text=VALUE"; empty when arg is not that option.
struct OptionValue {
  std::string_view arg;
  int argc;
  char** argv;
  int& i;

  std::optional<std::string> Of(std::string_view option, bool& missing) const {
    const bool isLong = option.starts_with("--");
    if (arg == option) {
      if (i + 1 == argc) {
        missing = true;
        return std::nullopt;
      }
      return argv[++i];
    }
    const std::string glued = isLong ? std::string(option) + "=" : std::string(option);
    if (arg.starts_with(glued) && arg.size() > option.size()) return std::string(arg.substr(glued.size()));
    return std::nullopt;
  }
};

// The name this program was invoked by: argv[0] without its folder.
std::string InvokedName(const char* argv0) {
  const std::string_view name = FileNameOf(argv0 != nullptr ? argv0 : "");
  return name.empty() ? "speak-render" : std::string(name);
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, RenderRequest& request) {
  const std::string& program = request.program = InvokedName(argc > 0 ? argv[0] : nullptr);
  std::vector<std::string> files;
  std::optional<std::string> textFile;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg == kStandardStream || !arg.starts_with("-")) {
      files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      PrintUsage(stdout, program);
      std::printf("\n%s", kHelp);
      return kRendered;
    }
    if (arg == "--version") {
      std::printf("%s (Salvoren Speak) %s\n", program.c_str(), SPEAK_VERSION);
      return kRendered;
    }
    const OptionValue value{arg, argc, argv, i};
    bool missing = false;
    if (auto ticker = value.Of("--ticker", missing)) {
      request.ticker = std::move(ticker);
    } else if (auto text = value.Of("--text", missing)) {
      if (request.textArgument || textFile) return UsageError(program, "more than one TEXT");
      if (!IsUtf8(*text)) return UsageError(program, "--text is not UTF-8");
      request.textArgument = std::move(text);
    } else if (auto file = value.Of("-f", missing)) {
      if (request.textArgument || textFile) return UsageError(program, "more than one TEXT");
      textFile = std::move(file);
    } else if (auto out = value.Of("-w", missing)) {
      if (request.out) return UsageError(program, "more than one OUT");
      request.out = std::move(out);
    } else if (missing) {
      return UsageError(program, std::string(arg) + " needs a value");
    } else {
      return UsageError(program, "unknown option " + std::string(arg));
    }
  }

  auto file = files.begin();
  if (!request.textArgument && !textFile) {
    if (file == files.end()) return UsageError(program, "no TEXT given");
    textFile = *file++;
  }
  if (textFile) request.text = *textFile;
  if (file != files.end() && !request.out) request.out = *file++;
  if (file != files.end())
    return UsageError(program, "unexpected " + *file + ": TEXT and OUT are given already");
  if (request.out && *request.out != kStandardStream && !SoundFileTypeOf(*request.out))
    return UsageError(program, *request.out + " names no sound format offered: " + kSoundFileExtensions);
  return std::nullopt;
}
