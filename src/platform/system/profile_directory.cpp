#include "platform/system/profile_directory.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/desktop_name.h"

namespace {

namespace fs = std::filesystem;

// A relative XDG_CONFIG_HOME is no setting; an empty HOME is none either:
// the user's own entry then, never the working folder.
fs::path SharedConfigDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
  }
  return fs::path(home) / ".config";
}

// A relative link would point elsewhere from its new folder.
bool MoveSymlink(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::path target = fs::read_symlink(from, ec);
  if (ec) return false;
  if (target.is_relative()) target = fs::absolute(from.parent_path() / target, ec).lexically_normal();
  if (ec || ::symlink(target.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

}  // namespace

std::string ProfileDirectory() { return (SharedConfigDirectory() / kDesktopName).string(); }

void MoveProfileFromSharedDirectory(const char* fileName) {
  const fs::path from = SharedConfigDirectory() / fileName;
  const fs::path to = fs::path(ProfileDirectory()) / fileName;
  std::error_code ec;
  if (!fs::is_symlink(from, ec) && !fs::exists(from, ec)) return;
  if (fs::is_symlink(to, ec) || fs::exists(to, ec)) return;
  fs::create_directories(to.parent_path(), ec);
  if (ec) return;
  if (fs::is_symlink(from, ec)) {
    MoveSymlink(from, to);
    return;
  }
  // Never over a profile that appeared meanwhile.
  ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}
