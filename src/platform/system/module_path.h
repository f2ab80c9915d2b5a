// The running executable's own path, and path pieces the program derives
// its file names from.
#pragma once

#include <string>
#include <string_view>

// Full path of the running executable (from /proc/self/exe).
std::string GetModuleFileName();

// The last path component: "/opt/speak/speak.bin" gives "speak.bin".
std::string_view FileNameOf(std::string_view path);

// The file name without its extension: "/opt/speak/speak.bin" gives "speak".
std::string_view FileTitleOf(std::string_view path);

// path with the file name's extension (from its last '.') replaced by
// extension, or extension appended when the file name has none. Dots in
// directory names are left alone.
std::string ReplaceExtension(std::string_view path, std::string_view extension);
