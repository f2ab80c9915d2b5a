// A window's client-area pixels as an image file.
#pragma once

#include "platform/win_types.h"

class CWnd;

// Saves the pixels as PNG; FALSE when the window has none or the file
// cannot be written.
BOOL AfxSaveClientArea(const CWnd* wnd, const char* pngPath);
