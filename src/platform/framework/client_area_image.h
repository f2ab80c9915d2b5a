// A window's client-area pixels as an image file.
#pragma once

#include <optional>
#include <string>

class CWnd;

// The PNG file of the pixels of the client area's top rows (all of them
// when it has fewer); empty when the window has none.
std::optional<std::string> AfxClientAreaPng(const CWnd* wnd, int rows);
