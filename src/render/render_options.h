// speak-render's options, one row each: the usage line, the help text and
// the parser are all made from this table, and the manual page is checked
// against it. A new option is a row here and its case in ReadCommandLine.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "res/resource.h"

enum class RenderOptionId { TextFile, TextString, Out, Ticker, Speed, Pinyin, Readings, Force, Quiet, Help, Version };

struct RenderOption {
  RenderOptionId id;
  std::string_view shortName;  // "-f", or empty
  std::string_view longName;   // "--text", or empty
  std::string_view value;      // what its value is called; empty for a switch
  // The operand ("TEXT", "OUT") it is one of the ways to give, or empty; an
  // option whose value is called as its operand is that operand's other
  // spelling ("TEXT, -f TEXT").
  std::string_view operand;
  // Shown in the usage line: among its operand's ways, or alone in brackets
  // before the operands ("[--ticker PNG]").
  bool inUsage;
  UINT help;  // the string that says what it does
};

// clang-format off
inline constexpr RenderOption kRenderOptions[] = {
  {RenderOptionId::TextFile,   "-f", "",           "TEXT",    "TEXT", true,  IDS_RENDER_HELP_TEXT_FILE},
  {RenderOptionId::TextString, "",   "--text",     "STRING",  "TEXT", true,  IDS_RENDER_HELP_TEXT_STRING},
  {RenderOptionId::Out,        "-w", "",           "OUT",     "OUT",  true,  IDS_RENDER_HELP_OUT},
  {RenderOptionId::Ticker,     "",   "--ticker",   "PNG",     "",     true,  IDS_RENDER_HELP_TICKER},
  {RenderOptionId::Speed,      "-s", "--speed",    "PERCENT", "",     true,  IDS_RENDER_HELP_SPEED},
  {RenderOptionId::Pinyin,     "",   "--pinyin",   "",        "",     false, IDS_RENDER_HELP_PINYIN},
  {RenderOptionId::Readings,   "",   "--readings", "HOW",     "",     true,  IDS_RENDER_HELP_READINGS},
  {RenderOptionId::Force,      "",   "--force",    "",        "",     false, IDS_RENDER_HELP_FORCE},
  {RenderOptionId::Quiet,      "-q", "--quiet",    "",        "",     true,  IDS_RENDER_HELP_QUIET},
  {RenderOptionId::Help,       "-h", "--help",     "",        "",     false, IDS_RENDER_HELP_HELP},
  {RenderOptionId::Version,    "",   "--version",  "",        "",     false, IDS_RENDER_HELP_VERSION},
};
// clang-format on

// The arguments that are no options, in the order they are taken.
struct RenderOperand {
  std::string_view name;
  bool required;
};
inline constexpr RenderOperand kRenderOperands[] = {{"TEXT", true}, {"OUT", false}};

// "-f TEXT", "-h, --help": how the option is named in the help and the
// manual page.
std::string OptionLabel(const RenderOption& option);

// "Usage: PROGRAM ...\n".
std::string UsageLine(std::string_view program);

// What -h prints after the usage line, in the program's language.
std::string HelpText();

struct OptionMatch {
  const RenderOption* option = nullptr;  // null: no option of the table
  std::optional<std::string> value;
  bool valueMissing = false;  // the option, needing a value, ends the command line
};

// The option args[i] names, as "-f VALUE", "-fVALUE", "--text VALUE",
// "--text=VALUE" or a switch alone; i moves past a value taken from the
// next argument.
OptionMatch MatchOption(std::span<char* const> args, std::size_t& i);
