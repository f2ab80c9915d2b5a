// Sends arbitrary command strings, one a line, with arbitrary reply buffer
// sizes, to devices playing into the fake output. It works in a directory of
// its own holding a few wave files, so "open" finds some: give the fuzzer
// absolute paths.
#include <sndfile.h>
#include <strings.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/command_tokens.h"
#include "platform/media/fake_audio_output.h"
#include "platform/media/mmsystem.h"
#include "require.h"

namespace {

constexpr std::size_t kGuard = 32;
constexpr BYTE kGuardByte = 0xA5;

// A reply buffer of exactly `length` bytes between two guards.
class GuardedReply {
 public:
  explicit GuardedReply(UINT length) : length_(length), bytes_(kGuard + length + kGuard, kGuardByte) {}
  char* Reply() { return reinterpret_cast<char*>(bytes_.data() + kGuard); }
  UINT Length() const { return length_; }

  // Guards untouched, and, if the buffer was given, a terminated string in it.
  void Check(bool given) const {
    for (std::size_t i = 0; i < kGuard; ++i)
      REQUIRE(bytes_[i] == kGuardByte && bytes_[kGuard + length_ + i] == kGuardByte);
    if (given && length_ > 0) REQUIRE(std::memchr(bytes_.data() + kGuard, 0, length_) != nullptr);
  }

 private:
  UINT length_;
  std::vector<BYTE> bytes_;
};

void WriteWave(const char* name, int format, int channels, int rate, std::size_t bytes) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(name, SFM_WRITE, &info);
  if (file == nullptr) std::abort();
  std::vector<std::uint8_t> raw(bytes);
  for (std::size_t i = 0; i < bytes; ++i) raw[i] = static_cast<std::uint8_t>(i);
  if (sf_write_raw(file, raw.data(), static_cast<sf_count_t>(bytes)) != static_cast<sf_count_t>(bytes))
    std::abort();
  sf_close(file);
}

std::filesystem::path g_directory;

void RemoveDirectory() { std::filesystem::remove_all(g_directory); }

std::string_view NextLine(std::string_view& rest) {
  const auto end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

// Any word of a successful "open" may be the alias it opened.
void NoteAliases(const std::string& command, std::set<std::string>& aliases) {
  std::vector<std::string> words;
  if (TokenizeCommand(command, words) != 0 || words.empty() || words[0].size() != 4 ||
      strncasecmp(words[0].c_str(), "open", 4) != 0) {
    return;
  }
  aliases.insert(words.begin(), words.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_directory = std::filesystem::temp_directory_path() / ("speak-fuzz-mci-" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_directory);
  std::filesystem::current_path(g_directory);
  std::atexit(RemoveDirectory);
  WriteWave("a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 6500);
  WriteWave("b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 1600);
  WriteWave("c d.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 8000, 300);
  WriteWave("ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 100);
  if (std::FILE* text = std::fopen("text.wav", "w")) {
    std::fputs("not a sound\n", text);
    std::fclose(text);
  }
  return 0;
}

// Each line: one byte that sets the reply buffer, then the command. The low
// six bits are its length; with both high bits set no buffer is given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  // Only names in the working directory or beside the program: no device files.
  if (rest.find('/') != std::string_view::npos) return -1;

  FakeAudioOutput output;
  std::set<std::string> aliases;
  const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x51});
  for (int commands = 0; !rest.empty() && commands < 64; ++commands) {
    const std::string_view line = NextLine(rest);
    if (line.empty()) continue;
    const auto shape = static_cast<BYTE>(line[0]);
    const std::string command(line.substr(1));
    GuardedReply reply(shape & 0x3F);
    const bool noBuffer = (shape & 0xC0) == 0xC0;
    const MCIERROR result = mciSendString(command.c_str(), noBuffer ? nullptr : reply.Reply(), reply.Length(),
                                          (shape & 0x40) != 0 ? window : nullptr);
    reply.Check(!noBuffer);
    if (result != 0) REQUIRE(noBuffer || reply.Length() == 0 || reply.Reply()[0] == '\0');
    if (result == 0) NoteAliases(command, aliases);
    if (output.PendingCount() > 0 && (shape & 0x80) != 0) output.CompleteNext();
  }
  for (const std::string& alias : aliases)
    mciSendString(("close \"" + alias + "\"").c_str(), nullptr, 0, nullptr);
  return 0;
}
