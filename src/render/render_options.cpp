#include "render/render_options.h"

#include <algorithm>

namespace {

constexpr std::string_view kHelpBefore =
    "Reads a Chinese text as Salvoren Speak reads it aloud: the syllables back\n"
    "to back, and a pause of 300 ms (at the normal speed) before a syllable\n"
    "that follows characters shown but not spoken. It uses the dictionary, the\n"
    "voice bank and the Font and Speed settings of the speak in its own\n"
    "folder, shows no window and records nothing in speak's settings.\n"
    "\n"
    "With no OUT it reads the text aloud on the sound output, printing each\n"
    "character as it is shown, each line ended by a line feed; Ctrl-C ends\n"
    "the reading after the syllable being spoken; standard input is read\n"
    "aloud a line at a time, as each line arrives. With OUT it writes what it\n"
    "would play to that file, in the voice bank's sample format; the\n"
    "extension (any case) chooses the file format: .wav (or none) WAV, .flac\n"
    "FLAC, .ogg Ogg Vorbis, .mp3 MP3. An existing OUT that is no sound file is\n"
    "refused unless --force is given.\n"
    "\n"
    "Read by words, a character takes its reading in its word, the tones of\n"
    "yi, bu and third tones change as people say them, and numbers written in\n"
    "ASCII digits are read aloud; without the word file beside the dictionary\n"
    "it reads by characters. Read by characters, every character has its one\n"
    "reading of the dictionary and ASCII digits are silent.\n"
    "\n"
    "TEXT is read as UTF-16 or UTF-8 when it starts with a byte-order mark,\n"
    "as UTF-8 when its first 1 MiB is valid UTF-8 holding a Chinese or\n"
    "full-width character, and otherwise as the GB2312 bytes it holds (GBK,\n"
    "GB18030 and Big5 are not converted). Traditional characters of a UTF\n"
    "text become simplified; what GB2312 still lacks, and a wrong or cut\n"
    "sequence past the first 1 MiB, is shown as a full-width question mark\n"
    "and not spoken. TEXT's path, once made absolute, may hold at most 79\n"
    "bytes (a Chinese character takes three).\n"
    "\n";

constexpr std::string_view kHelpAfter =
    "\n"
    "While it writes a file, a progress line is shown on standard error if\n"
    "that is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  rendered, or read aloud to the end\n"
    "  1  the program's own start-up failed, or it ran out of memory (it says\n"
    "     why)\n"
    "  2  the command line is wrong (also --text that is not UTF-8, an\n"
    "     extension of OUT that names no format offered, or a ticker image\n"
    "     whose name does not end in .png)\n"
    "  3  TEXT cannot be read or is no regular file, is a sound file (its path\n"
    "     holds \".wav\": it would be played whole), or its path is too long\n"
    "     for the program\n"
    "  4  the dictionary or the voice bank is missing, no regular file, or\n"
    "     unusable, or the voice bank ended early while it was read\n"
    "  5  OUT cannot be written (a full disk, a file-size limit), is a\n"
    "     terminal, a FIFO or a socket, or exists and is no sound file;\n"
    "     standard output is closed or cannot be written\n"
    "  6  the ticker image cannot be written, or names the text, a data\n"
    "     file, the font or OUT\n";

// Where the help's descriptions start, counted from the label's start.
constexpr std::size_t kHelpColumn = 16;

std::string WithValue(std::string_view name, std::string_view value) {
  return value.empty() ? std::string(name) : std::string(name) + " " + std::string(value);
}

// "--ticker PNG", "-f TEXT": the shortest way to give it.
std::string UsageSpelling(const RenderOption& option) {
  return WithValue(option.shortName.empty() ? option.longName : option.shortName, option.value);
}

// The value glued to the option's name: "-fVALUE", "--text=VALUE".
std::optional<std::string> GluedValue(std::string_view arg, std::string_view name, bool isLong) {
  if (name.empty() || arg.size() <= name.size()) return std::nullopt;
  const std::string glued = isLong ? std::string(name) + "=" : std::string(name);
  if (!arg.starts_with(glued)) return std::nullopt;
  return std::string(arg.substr(glued.size()));
}

}  // namespace

std::string OptionLabel(const RenderOption& option) {
  std::string names(option.shortName);
  if (!option.shortName.empty() && !option.longName.empty()) names += ", ";
  names += option.longName;
  return WithValue(names, option.value);
}

std::string UsageLine(std::string_view program) {
  std::string line = "Usage: " + std::string(program);
  for (const RenderOption& option : kRenderOptions)
    if (option.inUsage && option.operand.empty()) line += " [" + UsageSpelling(option) + "]";
  for (const RenderOperand& operand : kRenderOperands) {
    std::string ways(operand.name);
    for (const RenderOption& option : kRenderOptions)
      if (option.inUsage && option.operand == operand.name) ways += "|" + UsageSpelling(option);
    line += operand.required ? " " + ways : " [" + ways + "]";
  }
  return line + "\n";
}

std::string HelpText() {
  std::string help(kHelpBefore);
  for (const RenderOption& option : kRenderOptions) {
    std::string label = OptionLabel(option);
    if (option.value == option.operand && !option.operand.empty()) label = std::string(option.operand) + ", " + label;
    label.resize(std::max(label.size() + 2, kHelpColumn), ' ');
    help += "  " + label + std::string(option.help) + "\n";
  }
  return help += kHelpAfter;
}

OptionMatch MatchOption(std::span<char* const> args, std::size_t& i) {
  const std::string_view arg = args[i];
  // An option's own name first, so that no other's glued value can hide it.
  for (const RenderOption& option : kRenderOptions) {
    if ((option.shortName.empty() || arg != option.shortName) && (option.longName.empty() || arg != option.longName))
      continue;
    OptionMatch match;
    match.option = &option;
    if (option.value.empty()) return match;
    if (i + 1 == args.size())
      match.valueMissing = true;
    else
      match.value = args[++i];
    return match;
  }
  for (const RenderOption& option : kRenderOptions) {
    if (option.value.empty()) continue;
    if (auto value = GluedValue(arg, option.shortName, false)) return {&option, std::move(value)};
    if (auto value = GluedValue(arg, option.longName, true)) return {&option, std::move(value)};
  }
  return {};
}
