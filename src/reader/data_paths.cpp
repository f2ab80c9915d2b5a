/*
 * Swaps the extension of programPath for three of the paths; the font is looked up from its own
 * setting.
 */
#include "reader/data_paths.h"

#include "platform/system/module_path.h"
#include "platform/system/program_file.h"

DataPaths DataPathsOf(std::string_view programPath, const std::string& fontSetting) {
  return {
      .dictionary = ReplaceExtension(programPath, ".GB"),
      .bank = ReplaceExtension(programPath, ".WAV"),
      .words = ReplaceExtension(programPath, ".WRD"),
      .font = FindProgramFile(fontSetting),
  };
}
