/*
 * Joins a name to a directory and tidies the result as text; the file system is asked only for the
 * current directory.
 */
#include "platform/system/full_path.h"

#include <filesystem>

std::string FullPath(std::string_view name, std::string_view currentDirectory) {
  const std::filesystem::path path(name);
  const std::filesystem::path full = path.is_absolute() ? path : std::filesystem::path(currentDirectory) / path;
  return full.lexically_normal().string();
}

std::string CurrentDirectory() {
  // With an error code, current_path returns an empty path where it would otherwise throw.
  std::error_code ec;
  std::string directory = std::filesystem::current_path(ec).string();
  if (ec || directory.empty()) return {};
  // The root already ends in a slash.
  if (directory.back() != '/') directory += '/';
  return directory;
}

std::string AfxFullPath(const char* name) {
  const std::string directory = CurrentDirectory();
  return directory.empty() ? std::string(name) : FullPath(name, directory);
}
