/*
 * Tries a bare name in two places with checks that don't throw; when neither holds the file, the
 * name comes back unchanged, so a result doesn't prove existence.
 */
#include "platform/system/program_file.h"

#include <filesystem>
#include <system_error>

#include "platform/system/module_path.h"

std::string FindProgramFile(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty() || name.find('/') != std::string::npos) return name;
  std::error_code error;
  if (fs::exists(name, error)) return name;
  const std::string executable = GetModuleFileName();
  if (executable.empty()) return name;
  const fs::path beside = fs::path(executable).parent_path() / name;
  return fs::exists(beside, error) ? beside.string() : name;
}
