#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

// Splits a command at blanks and tabs; a word in double quotes may hold
// blanks and loses its quotes, and a doubled quote inside it stands for one
// quote (a backslash is an ordinary character). 0, or MCIERR_NO_CLOSING_QUOTE, or
// MCIERR_BAD_QUOTE for a quote inside a word or one not followed by a blank.
MCIERROR TokenizeCommand(std::string_view command, std::vector<std::string>& tokens);
