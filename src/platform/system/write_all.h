// Writing a whole buffer to a descriptor, through short writes and signals.
#pragma once

#include <string_view>

// False, with errno set, when a write fails or writes nothing.
bool WriteAll(int fd, std::string_view bytes);
