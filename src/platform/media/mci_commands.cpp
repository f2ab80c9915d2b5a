// mciSendString: the command words, the table of open devices, the notices.
#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/command_tokens.h"
#include "platform/media/mmsystem.h"
#include "platform/media/notice_poster.h"
#include "platform/media/wave_audio_device.h"

namespace {

// Command words are ASCII, whatever the locale; inline, as every play
// compares several.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view word) {
  std::string lower(word);
  std::ranges::transform(lower, lower.begin(), LowerAscii);
  return lower;
}

// keyword is lower case. No copy: every play asks it several times.
bool Is(std::string_view word, std::string_view keyword) {
  // Words of different lengths are unequal, so a mere beginning such as "not" does not pass for
  // "notify".
  return std::ranges::equal(word, keyword, [](char w, char k) { return LowerAscii(w) == k; });
}

// What follows the device name: its words, with the flags taken out.
struct Request {
  // Points into the tokens mciSendString holds, so a request must not outlive that call.
  std::span<const std::string> words;
  bool wait = false;
  bool notify = false;
  char* reply;
  UINT replyLength;
  HWND window;
};

struct OpenDevice {
  LPARAM id;
  std::unique_ptr<WaveAudioDevice> device;
};

struct DeviceTable {
  std::mutex mutex;
  std::map<std::string, OpenDevice> byAlias;  // lower case
  // Counts up and takes back no id, so a late notice from a closed device cannot be mistaken for
  // one from a device opened after it.
  LPARAM nextId = 1;
};

// Made at the first command, which the language keeps safe when several threads send one at once.
DeviceTable& Devices() {
  static DeviceTable table;
  return table;
}

// The notice the request asks for, or none.
std::function<void()> NoticeFor(const Request& request, LPARAM id) {
  if (!request.notify || request.window == nullptr) return nullptr;
  // Holds copies of the window and the id, not the request, as a play's notice may run after the
  // call has returned.
  return [window = request.window, id] { PostMciNotify(window, MCI_NOTIFY_SUCCESSFUL, id); };
}

void PostNoticeIfAsked(const Request& request, LPARAM id) {
  if (auto notice = NoticeFor(request, id)) notice();
}

// The whole word must be digits: "12x" stops before its end, and "-5", "+5" and a number too large
// for 64 bits fail too, all as MCIERR_BAD_INTEGER.
MCIERROR ParseNumber(std::string_view word, std::uint64_t& value) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return word.empty() || error != std::errc{} || stop != end ? MCIERR_BAD_INTEGER : 0;
}

// Words given as "key value" pairs, each key one of `keys` (lower case);
// values[i] is the value of keys[i], empty when not given, and points into words.
template <std::size_t N>
MCIERROR ParsePairs(std::span<const std::string> words, const std::array<std::string_view, N>& keys,
                    std::array<std::optional<std::string_view>, N>& values) {
  // For "from 10 to", the first step stores 10 and the second finds "to" with no word after it,
  // which is a missing parameter. The key is looked up first, so an unknown last word is reported
  // as unrecognized instead. A key given twice keeps its later value.
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const auto key = std::ranges::find_if(keys, [&](std::string_view k) { return Is(words[i], k); });
    if (key == keys.end()) return MCIERR_UNRECOGNIZED_KEYWORD;
    if (i + 1 == words.size()) return MCIERR_MISSING_PARAMETER;
    values[static_cast<std::size_t>(key - keys.begin())] = words[i + 1];
  }
  return 0;
}

MCIERROR Open(DeviceTable& table, const std::string& file, const Request& request) {
  std::array<std::optional<std::string_view>, 2> values;
  if (MCIERROR error = ParsePairs(request.words, std::array<std::string_view, 2>{"type", "alias"}, values))
    return error;
  const auto& [type, aliasGiven] = values;
  if (type && !Is(*type, "waveaudio")) return MCIERR_UNSUPPORTED_DEVICE;
  if (!aliasGiven) return MCIERR_MISSING_PARAMETER;
  const std::string alias = Lower(*aliasGiven);
  // Asked before the file is opened, so a name already held costs no file access and its device
  // stays as it was.
  if (table.byAlias.contains(alias)) return MCIERR_DEVICE_OPEN;
  std::unique_ptr<WaveAudioDevice> device;
  if (MCIERROR error = WaveAudioDevice::Open(file, device)) return error;
  // Taken only once the file has opened; a failed open uses up no id.
  const LPARAM id = table.nextId++;
  table.byAlias.emplace(alias, OpenDevice{id, std::move(device)});
  PostNoticeIfAsked(request, id);
  return 0;
}

// Reads the optional range and leaves the rest to the device. The notice is handed over instead of
// posted here, because the play is usually still sounding when this returns.
MCIERROR Play(OpenDevice& open, const Request& request) {
  std::array<std::optional<std::string_view>, 2> values;
  if (MCIERROR error = ParsePairs(request.words, std::array<std::string_view, 2>{"from", "to"}, values))
    return error;
  std::array<std::optional<std::uint64_t>, 2> positions;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) continue;
    // emplace makes the position present and gives ParseNumber the place to write it. A position
    // not given stays empty, which the device can tell from a given 0.
    if (MCIERROR error = ParseNumber(*values[i], positions[i].emplace())) return error;
  }
  return open.device->Play(positions[0], positions[1], request.wait, NoticeFor(request, open.id));
}

MCIERROR SetSpeed(OpenDevice& open, const Request& request) {
  const auto& words = request.words;
  // The word "speed" itself is words[0], so a complete command has exactly two words here.
  if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
  if (words.size() > 2) return MCIERR_UNRECOGNIZED_KEYWORD;
  std::uint64_t percent = 0;
  if (MCIERROR error = ParseNumber(words[1], percent)) return error;
  // Compared while still 64 bits wide, so a huge number is refused before the cast to int could
  // cut it down to one in range.
  if (percent < kSlowestSpeed || percent > kFastestSpeed) return MCIERR_OUTOFRANGE;
  open.device->SetSpeed(static_cast<int>(percent));
  PostNoticeIfAsked(request, open.id);
  return 0;
}

MCIERROR Set(OpenDevice& open, const Request& request) {
  const auto& words = request.words;
  if (words.empty()) return MCIERR_MISSING_PARAMETER;
  if (Is(words[0], "speed")) return SetSpeed(open, request);
  // A lone "time" passes here and is reported below as missing its value, while "time" with a
  // wrong second word is unrecognized.
  if (!Is(words[0], "time") || (words.size() > 1 && !Is(words[1], "format"))) {
    return MCIERR_UNRECOGNIZED_KEYWORD;
  }
  if (words.size() < 3) return MCIERR_MISSING_PARAMETER;
  if (words.size() > 3) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (Is(words[2], "bytes")) {
    open.device->SetTimeFormat(TimeFormat::Bytes);
  } else if (Is(words[2], "milliseconds") || Is(words[2], "ms")) {
    open.device->SetTimeFormat(TimeFormat::Milliseconds);
  } else {
    return MCIERR_BAD_TIME_FORMAT;
  }
  PostNoticeIfAsked(request, open.id);
  return 0;
}

MCIERROR Status(OpenDevice& open, const Request& request) {
  if (request.words.empty()) return MCIERR_MISSING_PARAMETER;
  if (request.words.size() > 1 || !Is(request.words[0], "length")) return MCIERR_UNRECOGNIZED_KEYWORD;
  // Room for any 64-bit number, which takes at most 20 characters; to_chars adds no terminator.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, open.device->Length());
  const auto size = static_cast<std::size_t>(result.ptr - text);
  // The terminator needs a place too: "12345" fits a buffer of 6 but not one of 5. When it does
  // not fit, the reply stays the empty string mciSendString put there, and no notice is posted.
  if (request.reply == nullptr || size >= request.replyLength) return MCIERR_PARAM_OVERFLOW;
  std::copy_n(text, size, request.reply);
  request.reply[size] = '\0';
  PostNoticeIfAsked(request, open.id);
  return 0;
}

MCIERROR Close(DeviceTable& table, std::map<std::string, OpenDevice>::iterator open,
               const Request& request) {
  if (!request.words.empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
  // Read before the erase, which destroys the entry that holds it.
  const LPARAM id = open->second.id;
  table.byAlias.erase(open);  // lets the queued sound finish first
  PostNoticeIfAsked(request, id);
  return 0;
}

// The flags are taken out of tokens, which the request's words then point into.
MCIERROR Execute(std::vector<std::string>& tokens, Request& request) {
  // Checks the command in a fixed order, verb, then device name, then the words after it, so the
  // first fault in that order decides the error. A lone unknown word is thus an unrecognized
  // command, not a missing device name.
  if (tokens.empty()) return MCIERR_MISSING_COMMAND_STRING;
  const std::string_view verb = tokens[0];
  const bool open = Is(verb, "open");
  if (!open && !Is(verb, "play") && !Is(verb, "set") && !Is(verb, "status") && !Is(verb, "close")) {
    return MCIERR_UNRECOGNIZED_COMMAND;
  }
  if (tokens.size() < 2) return MCIERR_MISSING_DEVICE_NAME;

  // Each test sets its flag and, the assignment being true, marks the word for removal: "from 10
  // wait to 20" becomes "from 10 to 20", which ParsePairs can then read in pairs. The search
  // starts after the device name, so a file or device called "wait" is still found there.
  const auto flags = std::ranges::remove_if(tokens.begin() + 2, tokens.end(), [&](const std::string& word) {
    if (Is(word, "wait")) return request.wait = true;
    if (Is(word, "notify")) return request.notify = true;
    return false;
  });
  tokens.erase(flags.begin(), flags.end());
  // Taken after the erase, which moves the strings and would leave an earlier span with the wrong
  // length.
  request.words = std::span<const std::string>(tokens).subspan(2);

  DeviceTable& table = Devices();
  // Held until the command returns, so no other thread can close the device while this one is
  // using it.
  std::scoped_lock lock(table.mutex);
  if (open) return Open(table, tokens[1], request);
  auto found = table.byAlias.find(Lower(tokens[1]));
  if (found == table.byAlias.end()) return MCIERR_INVALID_DEVICE_NAME;
  if (Is(verb, "play")) return Play(found->second, request);
  if (Is(verb, "set")) return Set(found->second, request);
  if (Is(verb, "status")) return Status(found->second, request);
  return Close(table, found, request);
}

}  // namespace

MCIERROR mciSendString(const char* command, char* reply, UINT replyLength, HWND notifyWindow) {
  // Done before anything can fail, so the caller finds a terminated string after an error too; a
  // buffer of length 0 is left alone.
  if (reply != nullptr && replyLength > 0) reply[0] = '\0';
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;
  std::vector<std::string> tokens;
  tokens.reserve(8);  // the longest command the reader sends
  if (MCIERROR error = TokenizeCommand(command, tokens)) return error;
  Request request{{}, false, false, reply, replyLength, notifyWindow};
  return Execute(tokens, request);
}
