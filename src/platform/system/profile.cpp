#include "platform/system/profile.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/profile_directory.h"
#include "platform/system/regular_file.h"
#include "platform/system/replacement_file.h"
#include "platform/system/write_all.h"

namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, kProfileValueMax));
}

std::string PathOf(const char* fileName) {
  if (std::strchr(fileName, '/') != nullptr) return fileName;
  return ProfileDirectory() + "/" + fileName;
}

// The whole file; empty text for a file that does not exist, nothing for one
// that cannot be read or is no regular file (a FIFO or a device is read as
// no profile, and is never replaced by one).
std::optional<std::string> ReadWhole(const std::string& path) {
  const RegularFile file = OpenRegularFile(path.c_str());
  if (file.fd < 0) {
    if (!file.notRegular && file.error == ENOENT) return std::string();
    return std::nullopt;
  }
  std::string text;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(file.fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  ::close(file.fd);
  if (n < 0) return std::nullopt;
  return text;
}

bool HoldsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Whether key=value in section reads back as that, and plants nothing else.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
  return !HoldsLineBreak(section) && !HoldsLineBreak(key) && !HoldsLineBreak(value) &&
         section.find(']') == std::string_view::npos && !key.empty() && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

// Replaces the file in one step, so a crash leaves the old file or the new one.
bool ReplaceFile(const std::string& target, const std::string& text) {
  std::string error;
  const auto file = ReplacementFile::Create(target, error);
  if (!file) return false;
  return WriteAll(file->Descriptor(), text) && file->Commit(error);
}

}  // namespace

std::optional<std::string> ProfileLookup(std::string_view text, std::string_view section,
                                         std::string_view key) {
  bool inSection = false;
  for (const auto line : Lines(text)) {
    if (const auto name = SectionOf(line)) {
      inSection = SameName(*name, section);
    } else if (inSection) {
      if (const auto entry = KeyOf(line); entry && SameName(entry->key, key))
        return Unquote(entry->value);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProfileAssign(std::string_view text, std::string_view section, std::string_view key,
                                         std::string_view value) {
  if (!Storable(section, key, value)) return std::nullopt;
  std::vector<std::string> lines;
  for (const auto line : Lines(text)) lines.emplace_back(line);
  const std::string assignment = std::string(key) + "=" + std::string(value);
  std::optional<std::size_t> lastOfSection;  // the new key goes after it
  bool inSection = false;
  bool replaced = false;
  for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
    if (const auto name = SectionOf(lines[i])) {
      if (lastOfSection && inSection) break;
      inSection = SameName(*name, section);
      if (inSection) lastOfSection = i;
    } else if (inSection) {
      if (const auto entry = KeyOf(lines[i]); entry && SameName(entry->key, key)) {
        lines[i] = assignment;
        replaced = true;
      } else if (!Trim(lines[i]).empty()) {
        lastOfSection = i;
      }
    }
  }
  if (!replaced) {
    if (lastOfSection) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastOfSection) + 1, assignment);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(assignment);
    }
  }
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* returned, DWORD size, const char* fileName) {
  if (size == 0) return 0;
  const auto text = ReadWhole(PathOf(fileName));
  const auto found = text ? ProfileLookup(*text, section, key) : std::nullopt;
  const std::string value = found ? *found : std::string(defaultValue).substr(0, kProfileValueMax);
  const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(returned, value.data(), n);
  returned[n] = '\0';
  return static_cast<DWORD>(n);
}

namespace {

// Held for its lifetime: an exclusive flock on a file of its own beside the
// profile, so that one instance's read and write are never interleaved with
// another's. Without it (a folder that takes no file) the write goes on.
class ProfileLock {
 public:
  explicit ProfileLock(const std::string& profile) {
    const fs::path path = profile;
    const fs::path lock = path.parent_path() / ("." + path.filename().string() + ".lock");
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

BOOL UpdatePrivateProfile(const char* fileName, const ProfileEdit& edit) {
  const std::string path = PathOf(fileName);
  std::string error;
  struct Edited {
    std::string target;
    std::optional<std::string> text;  // nothing: as it is
  };
  const auto edited = [&]() -> std::optional<Edited> {
    const auto target = FinalTarget(path, error);
    if (!target) return std::nullopt;
    // An unreadable profile is left alone: writing it would lose every other line.
    const auto text = ReadWhole(*target);
    if (!text) return std::nullopt;
    auto result = edit(*text);
    if (!result) return std::nullopt;
    if (*result == *text) result.reset();
    return Edited{*target, std::move(result)};
  };
  // An edit that changes nothing creates nothing, not even the lock.
  const auto first = edited();
  if (!first) return FALSE;
  if (!first->text) return TRUE;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const ProfileLock lock(path);
  // Another instance may have written meanwhile: the edit is made again on
  // what is there now.
  const auto locked = edited();
  if (!locked) return FALSE;
  if (!locked->text) return TRUE;
  fs::create_directories(fs::path(locked->target).parent_path(), ec);
  return ReplaceFile(locked->target, *locked->text) ? TRUE : FALSE;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  // A line break would end the line early and plant what follows as lines of its own.
  return UpdatePrivateProfile(fileName,
                              [&](const std::string& text) { return ProfileAssign(text, section, key, value); });
}
