// Splits arbitrary command strings into words, and splits them again after
// writing every word back in quotes, its own quotes doubled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/command_tokens.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view command(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> tokens;
  if (TokenizeCommand(command, tokens) != 0) return 0;

  std::string quoted;
  std::size_t kept = 0;
  for (const std::string& token : tokens) {
    kept += token.size();
    quoted += quoted.empty() ? "\"" : "\t\"";
    for (const char c : token) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
  }
  // Words only lose blanks between them, the quotes around them and one of
  // each doubled quote.
  REQUIRE(kept <= command.size());

  std::vector<std::string> again;
  REQUIRE(TokenizeCommand(quoted, again) == 0);
  REQUIRE(again == tokens);
  return 0;
}
