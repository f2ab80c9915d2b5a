// A directory of its own for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Owns a directory from construction to destruction and builds paths below it with the / operator;
// copying is disabled because two owners would delete the same directory.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
