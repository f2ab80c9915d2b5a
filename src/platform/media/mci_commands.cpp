// mciSendString: the command words, the table of open devices, the notices.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/command_tokens.h"
#include "platform/media/mmsystem.h"
#include "platform/media/notice_poster.h"
#include "platform/media/wave_audio_device.h"

namespace {

std::string Lower(std::string_view word) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// keyword is lower case. No copy: every play asks it several times.
bool Is(std::string_view word, std::string_view keyword) {
  return std::ranges::equal(word, keyword,
                            [](unsigned char w, unsigned char k) { return std::tolower(w) == k; });
}

// What follows the device name: its words, with the flags taken out.
struct Request {
  std::vector<std::string> words;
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
  LPARAM nextId = 1;
};

DeviceTable& Devices() {
  static DeviceTable table;
  return table;
}

// The notice the request asks for, or none.
std::function<void()> NoticeFor(const Request& request, LPARAM id) {
  if (!request.notify || request.window == nullptr) return nullptr;
  return [window = request.window, id] { PostMciNotify(window, MCI_NOTIFY_SUCCESSFUL, id); };
}

void PostNoticeIfAsked(const Request& request, LPARAM id) {
  if (auto notice = NoticeFor(request, id)) notice();
}

MCIERROR ParseNumber(std::string_view word, std::uint64_t& value) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return word.empty() || error != std::errc{} || stop != end ? MCIERR_BAD_INTEGER : 0;
}

// Words given as "key value" pairs, each key one of `keys` (lower case);
// the values stay in words.
MCIERROR ParsePairs(const std::vector<std::string>& words, std::initializer_list<std::string_view> keys,
                    std::map<std::string_view, std::string_view>& values) {
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const auto key = std::ranges::find_if(keys, [&](std::string_view k) { return Is(words[i], k); });
    if (key == keys.end()) return MCIERR_UNRECOGNIZED_KEYWORD;
    if (i + 1 == words.size()) return MCIERR_MISSING_PARAMETER;
    values[*key] = words[i + 1];
  }
  return 0;
}

MCIERROR Open(DeviceTable& table, const std::string& file, const Request& request) {
  std::map<std::string_view, std::string_view> values;
  if (MCIERROR error = ParsePairs(request.words, {"type", "alias"}, values)) return error;
  if (values.contains("type") && !Is(values["type"], "waveaudio")) return MCIERR_UNSUPPORTED_DEVICE;
  if (!values.contains("alias")) return MCIERR_MISSING_PARAMETER;
  const std::string alias = Lower(values["alias"]);
  if (table.byAlias.contains(alias)) return MCIERR_DEVICE_OPEN;
  std::unique_ptr<WaveAudioDevice> device;
  if (MCIERROR error = WaveAudioDevice::Open(file, device)) return error;
  const LPARAM id = table.nextId++;
  table.byAlias.emplace(alias, OpenDevice{id, std::move(device)});
  PostNoticeIfAsked(request, id);
  return 0;
}

MCIERROR Play(OpenDevice& open, const Request& request) {
  std::map<std::string_view, std::string_view> values;
  if (MCIERROR error = ParsePairs(request.words, {"from", "to"}, values)) return error;
  std::optional<std::uint64_t> from, to;
  for (auto [key, position] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
    if (!values.contains(key)) continue;
    if (MCIERROR error = ParseNumber(values[key], position->emplace())) return error;
  }
  return open.device->Play(from, to, request.wait, NoticeFor(request, open.id));
}

MCIERROR SetSpeed(OpenDevice& open, const Request& request) {
  const auto& words = request.words;
  if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
  if (words.size() > 2) return MCIERR_UNRECOGNIZED_KEYWORD;
  std::uint64_t percent = 0;
  if (MCIERROR error = ParseNumber(words[1], percent)) return error;
  if (percent < kSlowestSpeed || percent > kFastestSpeed) return MCIERR_OUTOFRANGE;
  open.device->SetSpeed(static_cast<int>(percent));
  PostNoticeIfAsked(request, open.id);
  return 0;
}

MCIERROR Set(OpenDevice& open, const Request& request) {
  const auto& words = request.words;
  if (words.empty()) return MCIERR_MISSING_PARAMETER;
  if (Is(words[0], "speed")) return SetSpeed(open, request);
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
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, open.device->Length());
  const auto size = static_cast<std::size_t>(result.ptr - text);
  if (request.reply == nullptr || size >= request.replyLength) return MCIERR_PARAM_OVERFLOW;
  std::copy_n(text, size, request.reply);
  request.reply[size] = '\0';
  PostNoticeIfAsked(request, open.id);
  return 0;
}

MCIERROR Close(DeviceTable& table, std::map<std::string, OpenDevice>::iterator open,
               const Request& request) {
  if (!request.words.empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
  const LPARAM id = open->second.id;
  table.byAlias.erase(open);  // lets the queued sound finish first
  PostNoticeIfAsked(request, id);
  return 0;
}

MCIERROR Execute(const std::vector<std::string>& tokens, Request& request) {
  if (tokens.empty()) return MCIERR_MISSING_COMMAND_STRING;
  const std::string verb = Lower(tokens[0]);
  if (verb != "open" && verb != "play" && verb != "set" && verb != "status" && verb != "close") {
    return MCIERR_UNRECOGNIZED_COMMAND;
  }
  if (tokens.size() < 2) return MCIERR_MISSING_DEVICE_NAME;

  request.words.reserve(tokens.size() - 2);
  for (auto word = tokens.begin() + 2; word != tokens.end(); ++word) {
    if (Is(*word, "wait")) {
      request.wait = true;
    } else if (Is(*word, "notify")) {
      request.notify = true;
    } else {
      request.words.push_back(*word);
    }
  }

  DeviceTable& table = Devices();
  std::scoped_lock lock(table.mutex);
  if (verb == "open") return Open(table, tokens[1], request);
  auto found = table.byAlias.find(Lower(tokens[1]));
  if (found == table.byAlias.end()) return MCIERR_INVALID_DEVICE_NAME;
  if (verb == "play") return Play(found->second, request);
  if (verb == "set") return Set(found->second, request);
  if (verb == "status") return Status(found->second, request);
  return Close(table, found, request);
}

}  // namespace

MCIERROR mciSendString(const char* command, char* reply, UINT replyLength, HWND notifyWindow) {
  if (reply != nullptr && replyLength > 0) reply[0] = '\0';
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;
  std::vector<std::string> tokens;
  tokens.reserve(8);  // the longest command the reader sends
  if (MCIERROR error = TokenizeCommand(command, tokens)) return error;
  Request request{{}, false, false, reply, replyLength, notifyWindow};
  return Execute(tokens, request);
}
