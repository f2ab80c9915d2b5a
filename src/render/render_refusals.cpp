#include "render/render_refusals.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/speak_app.h"
#include "platform/framework/resources.h"
#include "platform/media/sound_file_type.h"
#include "platform/system/full_path.h"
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

// The same file, or, for one not made yet, the same name once made absolute
// with its symlinks followed.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ignored;
  if (std::filesystem::equivalent(a, b, ignored)) return true;
  std::error_code ea, eb;
  const auto fullA = std::filesystem::weakly_canonical(a, ea), fullB = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && fullA == fullB;
}

// The string naming what path would overwrite among the files the run
// reads, or none.
std::optional<UINT> ReadFileAt(const std::string& path, const ReadFiles& read) {
  if (SameFile(path, read.text) || (read.fromStandardInput && IsStandardInput(path.c_str()))) return IDS_RENDER_THE_TEXT;
  for (const NeededFile& needed : kNeededFiles)
    if (SameFile(path, read.data.*needed.path)) return needed.what;
  if (SameFile(path, read.data.font)) return IDS_RENDER_THE_FONT;
  return std::nullopt;
}

// An existing, non-empty regular file that does not start as a sound file.
bool HoldsSomethingElse(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec) return false;
  std::ifstream file(path, std::ios::binary);
  std::string head(kSoundFileHeadBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  // One that cannot be read is left to the writing to refuse.
  return file.gcount() > 0 && !StartsLikeSoundFile(head);
}

}  // namespace

std::optional<Refusal> RefuseText(const std::string& text) {
  // The array keeps a terminating zero; it counts bytes.
  if (const std::size_t bytes = AfxFullPath(text.c_str()).size(); bytes >= sizeof CSpeakApp::m_szCurrentFile)
    return Refusal{kTextRefused, LoadString(IDS_PATH_TOO_LONG) + text +
                                     AfxFormatString2(IDS_RENDER_PATH_BYTES, std::to_string(bytes),
                                                      std::to_string(sizeof CSpeakApp::m_szCurrentFile - 1))};
  if (IsSoundFile(text)) return Refusal{kTextRefused, AfxFormatString1(IDS_RENDER_SOUND_FILE, text)};
  auto refused = RefuseUnreadable(kTextRefused, IDS_RENDER_CANNOT_READ, text);
  // Words given where a file's name goes.
  std::error_code ignored;
  if (refused && !std::filesystem::exists(std::filesystem::symlink_status(text, ignored)))
    refused->message += LoadString(IDS_RENDER_USE_TEXT);
  return refused;
}

std::optional<Refusal> RefuseData(const DataPaths& data) {
  // The bank's path is the longest the set-up puts into its array.
  if (data.bank.size() >= sizeof CSpeakApp::m_szBankPath)
    return Refusal{kDataUnusable, LoadString(IDS_PATH_TOO_LONG) + data.bank};
  for (const NeededFile& needed : kNeededFiles)
    if (auto refused = RefuseUnreadable(kDataUnusable, needed.missing, data.*needed.path)) return refused;
  return std::nullopt;
}

std::optional<Refusal> RefuseOutput(const std::string& out, const ReadFiles& read, bool force) {
  if (const auto what = ReadFileAt(out, read))
    return Refusal{kOutputUnwritable, AfxFormatString2(IDS_RENDER_WOULD_OVERWRITE, out, LoadString(*what))};
  if (!force && HoldsSomethingElse(out)) return Refusal{kOutputUnwritable, AfxFormatString1(IDS_RENDER_EXISTS_NOT_SOUND, out)};
  return std::nullopt;
}

std::optional<Refusal> RefuseTicker(const std::string& ticker, const ReadFiles& read,
                                    const std::optional<std::string>& out) {
  std::optional<UINT> what = ReadFileAt(ticker, read);
  if (!what && out && SameFile(ticker, *out)) what = IDS_RENDER_THE_OUT;
  if (!what) return std::nullopt;
  return Refusal{kTickerUnwritable, AfxFormatString2(IDS_RENDER_TICKER_WOULD_OVERWRITE, ticker, LoadString(*what))};
}
