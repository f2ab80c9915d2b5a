/*
 * Cuts a command into words in one pass from left to right, emptying the caller's vector first. On
 * an error the words cut so far stay in it, so the result is checked before they are used.
 */
#include "platform/media/command_tokens.h"

#include "platform/media/mmsystem.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

MCIERROR TokenizeCommand(std::string_view command, std::vector<std::string>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < command.size()) {
    if (IsBlank(command[i])) {
      ++i;
      continue;
    }
    std::size_t end;
    if (command[i] == '"') {
      // A doubled quote inside the word stands for one quote.
      std::string word;
      end = i + 1;
      for (;; ++end) {
        if (end == command.size()) return MCIERR_NO_CLOSING_QUOTE;
        if (command[end] != '"') {
          // With the doubled quote below, "a""b" becomes a"b.
          word += command[end];
        } else if (end + 1 < command.size() && command[end + 1] == '"') {
          word += '"';
          ++end;
        } else {
          break;
        }
      }
      tokens.push_back(std::move(word));
      ++end;
      // The word ends at its closing quote: "a"b is refused, while "" alone gives an empty word.
      if (end < command.size() && !IsBlank(command[end])) return MCIERR_BAD_QUOTE;
    } else {
      end = i;
      while (end < command.size() && !IsBlank(command[end])) {
        if (command[end] == '"') return MCIERR_BAD_QUOTE;
        ++end;
      }
      tokens.emplace_back(command.substr(i, end - i));
    }
    i = end;
  }
  return 0;
}
