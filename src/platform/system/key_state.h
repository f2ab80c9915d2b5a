// The state of the lock keys, as the status bar's indicators show it.
#pragma once

#include <cstdint>
#include <functional>

inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;

// Bit 0 is set while the lock key nVirtKey is on. On the xcb platform this
// is the keyboard's real indicator state; elsewhere the locks read as off.
std::int16_t GetKeyState(int nVirtKey);

// While a source is set it answers instead of the keyboard. An empty source
// reads the keyboard again.
using LockKeySource = std::function<bool(int nVirtKey)>;
void SetLockKeySource(LockKeySource source);
