// The desktop's clipboard.
#pragma once

#include <string>

// The text the clipboard holds, as UTF-8; empty when it holds none.
std::string GetClipboardText();
