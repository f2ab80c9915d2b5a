// The help call: our own viewer window for the program's help file, which
// is HTML. It never starts another program.
#pragma once

#include "platform/win_types.h"

// Help-viewer commands.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;

// HELP_INDEX shows the file at its beginning (FALSE when it is missing or
// cannot be read); HELP_QUIT closes the viewer.
BOOL WinHelp(HWND hWndMain, const char* helpFile, UINT command, DWORD data);
