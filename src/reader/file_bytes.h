// Reading a whole data file into memory.
#pragma once

#include <cstddef>

#include "platform/framework/file.h"

// Reads up to size bytes from file's position into buffer; a read error ends
// the file where it stands. Returns the bytes read.
std::size_t ReadFileBytes(CFile& file, BYTE* buffer, std::size_t size);
