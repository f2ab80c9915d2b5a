#include "render/render_refusals.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/speak_app.h"
#include "platform/system/regular_file.h"
#include "reader/sound_file_name.h"
#include "render/render_command_line.h"

namespace {

// The data files the reader cannot go without, in the order they are checked.
struct NeededFile {
  std::string DataPaths::*path;
  const char* missing;  // how a refusal starts
  const char* what;     // what OUT would overwrite
};
constexpr NeededFile kNeededFiles[] = {
    {&DataPaths::dictionary, "No dictionary: ", "the dictionary"},
    {&DataPaths::bank, "No voice bank: ", "the voice bank"},
};

// Null when path is a regular file that opens for reading; else the
// refusal, with its status, of what names it ("Cannot read", "No dictionary").
std::optional<Refusal> RefuseUnreadable(int status, const std::string& what, const std::string& path) {
  std::error_code ignored;
  // A directory opens but reads nothing.
  if (std::filesystem::is_directory(path, ignored)) return Refusal{status, what + path + ": " + std::strerror(EISDIR)};
  const RegularFile file = ProbeRegularFile(path.c_str());
  if (file.notRegular) return Refusal{status, "not a regular file: " + path};
  if (file.error != 0) return Refusal{status, what + path + ": " + std::strerror(file.error)};
  return std::nullopt;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

std::optional<Refusal> RefuseText(const std::string& text) {
  // The array keeps a terminating zero.
  if (text.size() >= sizeof CSpeakApp::m_szCurrentFile) return Refusal{kTextRefused, "Path too long: " + text};
  if (IsSoundFile(text))
    return Refusal{kTextRefused, text + " is a sound file (its path holds \".wav\"): it would be played whole"};
  auto refused = RefuseUnreadable(kTextRefused, "Cannot read ", text);
  // Words given where a file's name goes.
  std::error_code ignored;
  if (refused && !std::filesystem::exists(std::filesystem::symlink_status(text, ignored)))
    refused->message += " (use --text to read the words themselves)";
  return refused;
}

std::optional<Refusal> RefuseData(const DataPaths& data) {
  // The bank's path is the longest the set-up puts into its array.
  if (data.bank.size() >= sizeof CSpeakApp::m_szBankPath)
    return Refusal{kDataUnusable, "Path too long: " + data.bank};
  for (const NeededFile& needed : kNeededFiles)
    if (auto refused = RefuseUnreadable(kDataUnusable, needed.missing, data.*needed.path)) return refused;
  return std::nullopt;
}

std::optional<Refusal> RefuseOutput(const std::string& out, const std::string& text, const DataPaths& data) {
  const auto overwrites = [&out](const std::string& what) {
    return Refusal{kOutputUnwritable, out + " is " + what + ": it would be overwritten"};
  };
  if (SameFile(out, text)) return overwrites("the text");
  for (const NeededFile& needed : kNeededFiles)
    if (SameFile(out, data.*needed.path)) return overwrites(needed.what);
  return std::nullopt;
}
