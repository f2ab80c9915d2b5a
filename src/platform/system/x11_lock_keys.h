// Reads a lock key's indicator from the X server through XKB. Kept apart
// because Xlib's macros clash with the toolkit's headers. Private to the
// platform.
#pragma once

// false when the key is off, unknown, or there is no X display (the
// offscreen and Wayland platforms).
bool X11LockKeyOn(int nVirtKey);
