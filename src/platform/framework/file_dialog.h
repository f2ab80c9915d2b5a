// The Open dialog, and the seam through which tests give its answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct FileFilter {
  std::string label;     // as shown, e.g. "All Files (*.*)"
  std::string pattern;   // as the old dialogs took it, e.g. "*.*"
  std::string typeName = {};  // the type the dialog shows for such files; empty: the system's
};

struct OpenFileRequest {
  std::string title;
  std::vector<FileFilter> filters;  // the first is selected when the dialog opens
};

// Asks for one existing file. nullopt when the user cancels.
std::optional<std::string> GetOpenFileName(HWND owner, const OpenFileRequest& request);

// While a hook is set, it answers instead of the dialog. An empty hook
// shows the dialog again.
using OpenFileHook = std::function<std::optional<std::string>(const OpenFileRequest&)>;
void SetOpenFileHook(OpenFileHook hook);
