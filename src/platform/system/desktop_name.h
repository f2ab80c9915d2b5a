// The names the desktop knows the program by.
#pragma once

// Its icon, its windows' X11 class and its settings folder.
inline constexpr char kDesktopName[] = "salvoren-speak";

// Its menu entry (org.salvoren.Speak.desktop), its AppStream id and its
// Wayland app id.
inline constexpr char kDesktopId[] = "org.salvoren.Speak";
