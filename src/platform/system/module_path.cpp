/*
 * Finds the executable through /proc and cuts paths purely as text, looking for a dot only in what
 * FileNameOf returns.
 */
#include "platform/system/module_path.h"

#include <filesystem>

std::string GetModuleFileName() {
  std::error_code ec;
  // On failure the path is empty; nothing is thrown for it.
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

std::string_view FileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FileTitleOf(std::string_view path) {
  const auto name = FileNameOf(path);
  const auto dot = name.rfind('.');
  // A leading dot starts no extension: ".profile" stays whole.
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  const auto name = FileNameOf(path);
  const auto dot = name.rfind('.');
  // For "/a.b/c.txt" this is 10 - 5 + 1 = 6, keeping "/a.b/c".
  const auto keep = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
  return std::string(path.substr(0, keep)) + std::string(extension);
}
