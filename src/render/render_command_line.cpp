/*
 * Turns the arguments into a RenderRequest. ReadCommandLine returns nothing when the run should go
 * on, and otherwise the exit code to end with, after the message or the requested text is printed.
 * Options are handled as they come, while plain names are collected and given their roles after
 * the loop, because an option further on can change what the first name means. When a code is
 * returned the request may be partly filled.
 */
#include "render/render_command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/framework/resources.h"
#include "platform/media/mmsystem.h"
#include "platform/media/sound_file_type.h"
#include "platform/system/module_path.h"
#include "platform/system/utf8.h"
#include "reader/readings_setting.h"
#include "render/render_options.h"

namespace {

// Returns the exit code, so that a caller can report and leave in one statement.
int UsageError(const std::string& program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), AfxFormatString2(IDS_RENDER_TRY_HELP, problem, program).c_str());
  return kUsageError;
}

// The name this program was invoked by: argv[0] without its folder.
std::string InvokedName(const char* argv0) {
  const std::string_view name = FileNameOf(argv0 != nullptr ? argv0 : "");
  // Covers a null argv[0] as well, which counts as an empty path.
  return name.empty() ? "speak-render" : std::string(name);
}

// The help or the version went to standard output, or the run says it did not.
int Printed(const std::string& program) {
  // Output may still sit in the buffer, so a full disk can show up only at the flush; ferror also
  // catches a write that failed earlier.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kRendered;
  // Copied at once, before a later call can change errno.
  const std::string why = std::strerror(errno);
  std::fprintf(stderr, "%s: %s\n", program.c_str(), CannotWriteStandardOutput(why).c_str());
  return kOutputUnwritable;
}

bool IsPngName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Lower case lets ".PNG" through. The character is taken as unsigned because tolower is
  // undefined for negative values other than EOF.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

}  // namespace

std::string CannotWriteStandardOutput(const std::string& why) {
  return AfxFormatString2(IDS_RENDER_CANNOT_WRITE, LoadString(IDS_RENDER_STANDARD_OUTPUT), why);
}

std::optional<int> ReadCommandLine(int argc, char** argv, RenderRequest& request) {
  // A reference into request, so the name used in messages is the one the caller gets.
  const std::string& program = request.program = InvokedName(argc > 0 ? argv[0] : nullptr);
  // With argc 0 the span is empty and the loop, which starts past the program name, does not run.
  const std::span<char* const> args(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  std::vector<std::string> files;
  std::optional<std::string> textFile;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The name for a standard stream counts as a file even if it begins with a dash; after "--" so
    // does everything, which lets a file be called "-x".
    if (optionsEnded || arg == kStandardStream || !arg.starts_with("-")) {
      files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    OptionMatch match = MatchOption(args, i);
    if (match.option == nullptr) return UsageError(program, AfxFormatString1(IDS_RENDER_UNKNOWN_OPTION, arg));
    if (match.valueMissing) return UsageError(program, AfxFormatString1(IDS_RENDER_NEEDS_VALUE, arg));
    switch (match.option->id) {
      // Help and version end the reading here: arguments after them are not looked at, but a
      // mistake before them has already been reported.
      case RenderOptionId::Help:
        std::printf("%s\n%s", UsageLine(program).c_str(), HelpText().c_str());
        return Printed(program);
      case RenderOptionId::Version:
        std::printf("%s (Salvoren Speak) %s\n", program.c_str(), SPEAK_VERSION);
        return Printed(program);
      case RenderOptionId::Ticker:
        if (!IsPngName(*match.value)) return UsageError(program, AfxFormatString1(IDS_RENDER_TICKER_NOT_PNG, *match.value));
        // A repeated ticker option replaces the earlier one, unlike the texts and the output,
        // which may be given once.
        request.ticker = std::move(match.value);
        break;
      case RenderOptionId::Force:
        request.force = true;
        break;
      case RenderOptionId::Readings:
        // Checked first, because the yes or no of ReadsByCharacter could not tell a misspelt value
        // from a real one.
        if (!SameWord(*match.value, "words") && !SameWord(*match.value, "characters"))
          return UsageError(program, LoadString(IDS_RENDER_READINGS_VALUE));
        request.readByWord = !ReadsByCharacter(*match.value);
        break;
      case RenderOptionId::Quiet:
        request.quiet = true;
        break;
      case RenderOptionId::TextString:
        // One text in all, whichever of the two options brings it.
        if (request.textArgument || textFile) return UsageError(program, LoadString(IDS_RENDER_TWO_TEXTS));
        if (!IsUtf8(*match.value)) return UsageError(program, LoadString(IDS_RENDER_TEXT_NOT_UTF8));
        request.textArgument = std::move(match.value);
        break;
      case RenderOptionId::TextFile:
        if (request.textArgument || textFile) return UsageError(program, LoadString(IDS_RENDER_TWO_TEXTS));
        textFile = std::move(match.value);
        break;
      case RenderOptionId::Speed: {
        int percent = 0;
        const std::string& value = *match.value;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
        // The whole value must be a number within the limits: "120%" stops at the sign and is
        // refused, as is a number too large for an int.
        if (value.empty() || error != std::errc{} || end != value.data() + value.size() || percent < kSlowestSpeed ||
            percent > kFastestSpeed)
          return UsageError(program, AfxFormatString1(IDS_RENDER_SPEED_VALUE, value));
        request.speed = percent;
        break;
      }
      case RenderOptionId::Pinyin:
        request.pinyin = true;
        break;
      case RenderOptionId::Out:
        if (request.out) return UsageError(program, LoadString(IDS_RENDER_TWO_OUTS));
        request.out = std::move(match.value);
        break;
    }
  }

  auto file = files.begin();
  // With no text option, "a.txt b.wav" reads a.txt and writes b.wav. With one, the first plain
  // name is already the output.
  if (!request.textArgument && !textFile) {
    if (file == files.end()) return UsageError(program, LoadString(IDS_RENDER_NO_TEXT));
    textFile = *file++;
  }
  if (textFile) request.text = *textFile;
  if (file != files.end() && !request.out) request.out = *file++;
  // A name still unused is one too many, such as a second name when the output option was given.
  if (file != files.end())
    return UsageError(program, AfxFormatString1(IDS_RENDER_UNEXPECTED, *file));
  // The sound format comes from the output's name, so a name without a known one is refused here;
  // a standard stream has no such name and passes.
  if (request.out && *request.out != kStandardStream && !SoundFileTypeOf(*request.out))
    return UsageError(program, AfxFormatString2(IDS_RENDER_NO_FORMAT, *request.out, kSoundFileExtensions));
  return std::nullopt;
}
