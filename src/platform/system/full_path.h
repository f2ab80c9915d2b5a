// Making a file name typed or chosen by the user a full path.
#pragma once

#include <string>
#include <string_view>

// name made absolute against currentDirectory, with "." and ".." resolved
// and case kept. Purely lexical: the file need not exist, so a recent file
// that was deleted is still recorded under its full path.
std::string FullPath(std::string_view name, std::string_view currentDirectory);

// The current directory with a trailing '/', or empty when it cannot be told.
std::string CurrentDirectory();

// FullPath against the current directory; the name itself when there is none.
std::string AfxFullPath(const char* name);
