// A text given as its words rather than as a file (the clipboard, a dropped
// selection, the renderer's --text) is read from a private copy, as a file is.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/private_temp_file.h"

// Writes utf8 into file, marked as UTF-8 however little of it is Chinese;
// false, with the reason in error, when it does not fit.
bool WriteTextCopy(PrivateTempFile& file, std::string_view utf8, std::string& error);
