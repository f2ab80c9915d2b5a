// Opens arbitrary bytes as a wave file through mciSendString and plays them
// into the fake output, in both time formats.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "memory_file.h"
#include "platform/media/fake_audio_output.h"
#include "platform/media/mmsystem.h"
#include "require.h"

namespace {

MCIERROR Send(const std::string& command, char* reply = nullptr, UINT replyLength = 0) {
  return mciSendString(command.c_str(), reply, replyLength, nullptr);
}

std::uint64_t Length() {
  char reply[32];
  REQUIRE(Send("status f length", reply, sizeof reply) == 0);
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(reply, reply + sizeof reply, length);
  REQUIRE(error == std::errc{} && *end == '\0');
  return length;
}

}  // namespace

// The input: two positions from its end, the file before them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto from = input.ConsumeIntegral<std::uint32_t>();
  const auto to = input.ConsumeIntegral<std::uint32_t>();
  const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
  MemoryFile file(bytes.data(), bytes.size());

  FakeAudioOutput output;
  const MCIERROR opened = Send("open \"" + file.Path() + "\" type waveaudio alias f");
  if (opened != 0) {
    REQUIRE(opened == MCIERR_INVALID_FILE);
    REQUIRE(Send("status f length") == MCIERR_INVALID_DEVICE_NAME);
    return 0;
  }

  // A file that opened may still fail to read (its data shorter than its
  // header says): that is an error, never a crash.
  const auto playedOrUnreadable = [](MCIERROR result) { return result == 0 || result == MCIERR_FILE_READ; };
  const std::uint64_t milliseconds = Length();
  const MCIERROR whole = Send("play f");
  REQUIRE(playedOrUnreadable(whole));
  REQUIRE(playedOrUnreadable(Send("play f from " + std::to_string(from % (milliseconds + 1)) + " wait")));

  REQUIRE(Send("set f time format bytes") == 0);
  const std::uint64_t bytesLong = Length();
  if (whole == 0) {
    const auto played = output.Segments();
    REQUIRE(played.size() >= 1 && played[0].fromByte == 0 && played[0].toByte == bytesLong);
  }
  const std::uint64_t first = from % (bytesLong + 1);
  const std::uint64_t last = to % (bytesLong + 2);  // one past the end now and then
  const MCIERROR ranged =
      Send("play f from " + std::to_string(first) + " to " + std::to_string(last) + " notify");
  if (last > bytesLong) {
    REQUIRE(ranged == MCIERR_OUTOFRANGE);
  } else if (first <= last) {
    REQUIRE(playedOrUnreadable(ranged));
  }
  while (output.CompleteNext()) {
  }
  REQUIRE(Send("close f") == 0);
  return 0;
}
