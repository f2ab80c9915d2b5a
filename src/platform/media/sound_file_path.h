#pragma once

#include <string>

// A name without a directory is looked for in the current directory, then
// beside the executable; any other path is used as it stands.
std::string FindSoundFile(const std::string& name);
