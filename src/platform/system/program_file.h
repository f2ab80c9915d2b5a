#pragma once

#include <string>

// A name without a directory is looked for in the current directory, then
// beside the executable; any other path is used as it stands. The program's
// own files (its sounds, its glyph font) are found so wherever it is started.
std::string FindProgramFile(const std::string& name);
