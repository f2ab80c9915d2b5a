// The name the desktop knows the program by: its menu entry, its icon, its
// windows' class and its settings folder.
#pragma once

inline constexpr char kDesktopName[] = "salvoren-speak";
