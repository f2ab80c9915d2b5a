// Message boxes, and the seam that lets tests record them instead.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/afx_ids.h"
#include "platform/win_types.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONMASK = 0x00F0;

struct MessageBoxCall {
  std::string text;
  std::string caption;
  UINT type;
  HWND owner;
};

// While a hook is set, boxes go to it instead of the screen; it returns the
// button "pressed". An empty hook shows boxes again.
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Shows a box owned by owner (or the main window when owner is null).
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The framework's box: caption = the application title.
int AfxMessageBox(const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION);
