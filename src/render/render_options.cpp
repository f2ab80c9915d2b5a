/*
 * Builds the usage line and the help text from kRenderOptions and matches arguments against the
 * same table. Rows are walked in table order, so their order is the order shown. Nothing is kept
 * between calls; MatchOption alone moves something of the caller's, its index into the arguments.
 */
#include "render/render_options.h"

#include <algorithm>

#include "platform/framework/resources.h"

namespace {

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
  // Without the empty test, a row with no short name would take any argument as its value. A bare
  // name is refused here, but "--text=" passes and yields an empty string, not nullopt.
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
  std::string line = LoadString(IDS_RENDER_USAGE) + std::string(program);
  for (const RenderOption& option : kRenderOptions)
    if (option.inUsage && option.operand.empty()) line += " [" + UsageSpelling(option) + "]";
  for (const RenderOperand& operand : kRenderOperands) {
    std::string ways(operand.name);
    // For TEXT this gathers "TEXT|-f TEXT|--text STRING".
    for (const RenderOption& option : kRenderOptions)
      if (option.inUsage && option.operand == operand.name) ways += "|" + UsageSpelling(option);
    line += operand.required ? " " + ways : " [" + ways + "]";
  }
  return line + "\n";
}

std::string HelpText() {
  std::string help = LoadString(IDS_RENDER_HELP_BEFORE);
  for (const RenderOption& option : kRenderOptions) {
    std::string label = OptionLabel(option);
    // Two empty strings are equal too, so the second test keeps a switch such as --quiet from
    // gaining a leading comma.
    if (option.value == option.operand && !option.operand.empty()) label = std::string(option.operand) + ", " + label;
    // Two spaces at least follow the label: "-q, --quiet" is padded from 11 to 16, while "-s,
    // --speed PERCENT", 19 long, becomes 21 and pushes its description right.
    label.resize(std::max(label.size() + 2, kHelpColumn), ' ');
    help += "  " + label + LoadString(option.help) + "\n";
  }
  return help += LoadString(IDS_RENDER_HELP_AFTER);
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
    // The next argument is taken whatever it looks like: "-f -q" gives the value "-q". i then
    // stands on that value, not past it.
    if (i + 1 == args.size())
      match.valueMissing = true;
    else
      match.value = args[++i];
    return match;
  }
  for (const RenderOption& option : kRenderOptions) {
    // Switches take no glued value, so "--quiet=x" matches nothing.
    if (option.value.empty()) continue;
    if (auto value = GluedValue(arg, option.shortName, false)) return {&option, std::move(value)};
    if (auto value = GluedValue(arg, option.longName, true)) return {&option, std::move(value)};
  }
  return {};
}
