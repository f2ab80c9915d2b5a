#include "render/render_refusals.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/speak_app.h"
#include "platform/framework/resources.h"
#include "platform/system/regular_file.h"
#include "reader/sound_file_name.h"
#include "render/render_command_line.h"
#include "res/resource.h"

namespace {

// The data files the reader cannot go without, in the order they are checked.
struct NeededFile {
  std::string DataPaths::*path;
  UINT missing;  // the refusal: "No dictionary: %1: %2"
  UINT what;     // what OUT would overwrite
};
constexpr NeededFile kNeededFiles[] = {
    {&DataPaths::dictionary, IDS_RENDER_NO_DICTIONARY, IDS_RENDER_THE_DICTIONARY},
    {&DataPaths::bank, IDS_RENDER_NO_BANK, IDS_RENDER_THE_BANK},
};

// Null when path is a regular file that opens for reading; else the
// refusal, with its status, in the words of string what ("Cannot read
// %1: %2"; %1 the path, %2 why).
std::optional<Refusal> RefuseUnreadable(int status, UINT what, const std::string& path) {
  std::error_code ignored;
  // A directory opens but reads nothing.
  if (std::filesystem::is_directory(path, ignored))
    return Refusal{status, AfxFormatString2(what, path, std::strerror(EISDIR))};
  const RegularFile file = ProbeRegularFile(path.c_str());
  if (file.notRegular) return Refusal{status, AfxFormatString1(IDS_RENDER_NOT_REGULAR, path)};
  if (file.error != 0) return Refusal{status, AfxFormatString2(what, path, std::strerror(file.error))};
  return std::nullopt;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

std::optional<Refusal> RefuseText(const std::string& text) {
  // The array keeps a terminating zero.
  if (text.size() >= sizeof CSpeakApp::m_szCurrentFile)
    return Refusal{kTextRefused, LoadString(IDS_PATH_TOO_LONG) + text};
  if (IsSoundFile(text)) return Refusal{kTextRefused, AfxFormatString1(IDS_RENDER_SOUND_FILE, text)};
  return RefuseUnreadable(kTextRefused, IDS_RENDER_CANNOT_READ, text);
}

std::optional<Refusal> RefuseData(const DataPaths& data) {
  // The bank's path is the longest the set-up puts into its array.
  if (data.bank.size() >= sizeof CSpeakApp::m_szBankPath)
    return Refusal{kDataUnusable, LoadString(IDS_PATH_TOO_LONG) + data.bank};
  for (const NeededFile& needed : kNeededFiles)
    if (auto refused = RefuseUnreadable(kDataUnusable, needed.missing, data.*needed.path)) return refused;
  return std::nullopt;
}

std::optional<Refusal> RefuseOutput(const std::string& out, const std::string& text, const DataPaths& data) {
  const auto overwrites = [&out](UINT what) {
    return Refusal{kOutputUnwritable, AfxFormatString2(IDS_RENDER_WOULD_OVERWRITE, out, LoadString(what))};
  };
  if (SameFile(out, text)) return overwrites(IDS_RENDER_THE_TEXT);
  for (const NeededFile& needed : kNeededFiles)
    if (SameFile(out, data.*needed.path)) return overwrites(needed.what);
  return std::nullopt;
}
