/*
 * Checks how a command string splits into tokens: blanks and tabs separate, a quoted token may
 * hold blanks or be empty, and a doubled quote inside quotes gives one quote character, so open
 * followed by four quotes yields a single quote as its second token.
 */
#include "platform/media/command_tokens.h"

#include <gtest/gtest.h>

#include "platform/media/mmsystem.h"

namespace {

TEST(CommandTokens, BlanksSeparateAndQuotesHoldBlanks) {
  struct Case {
    const char* command;
    MCIERROR result;
    std::vector<std::string> tokens;
  } cases[] = {
      {"open a.wav type waveaudio alias kaz", 0, {"open", "a.wav", "type", "waveaudio", "alias", "kaz"}},
      {"  play\tkaz   wait  ", 0, {"play", "kaz", "wait"}},
      {"open \"C:\\my files\\a b.wav\" alias kaz", 0, {"open", "C:\\my files\\a b.wav", "alias", "kaz"}},
      {"open \"\" alias kaz", 0, {"open", "", "alias", "kaz"}},
      {"open \"x alias y\"", 0, {"open", "x alias y"}},
      {"open \"/t/say \"\"hi\"\"\\\\.wav\" alias kaz", 0, {"open", "/t/say \"hi\"\\\\.wav", "alias", "kaz"}},
      {"open \"\"\"\"", 0, {"open", "\""}},
      {"open \"a\\\" alias kaz", 0, {"open", "a\\", "alias", "kaz"}},
      {"open \"a\"\"\"b", MCIERR_BAD_QUOTE, {}},
      {"", 0, {}},
      {"open \"a.wav", MCIERR_NO_CLOSING_QUOTE, {}},
      {"open \"a\"b.wav", MCIERR_BAD_QUOTE, {}},
      {"open a\"b.wav", MCIERR_BAD_QUOTE, {}},
      {"open a.wav\"", MCIERR_BAD_QUOTE, {}},
  };
  for (const Case& c : cases) {
    // Starts with a leftover token, so a command that gives no tokens must clear the vector to
    // pass.
    std::vector<std::string> tokens = {"stale"};
    EXPECT_EQ(TokenizeCommand(c.command, tokens), c.result) << c.command;
    // On an error only the code is checked; what the vector then holds is left open.
    if (c.result == 0) {
      EXPECT_EQ(tokens, c.tokens) << c.command;
    }
  }
}

}  // namespace
