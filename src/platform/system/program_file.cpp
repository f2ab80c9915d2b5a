#include "platform/system/program_file.h"

#include <filesystem>
#include <system_error>

std::string FindProgramFile(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty() || name.find('/') != std::string::npos) return name;
  std::error_code error;
  if (fs::exists(name, error)) return name;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return name;
  const fs::path beside = executable.parent_path() / name;
  return fs::exists(beside, error) ? beside.string() : name;
}
