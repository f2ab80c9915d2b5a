// The command set through mciSendString, played into the fake output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "media_test_support.h"
#include "platform/media/fake_audio_output.h"
#include "platform/media/mmsystem.h"

namespace {

using namespace media_test;
namespace fs = std::filesystem;

constexpr int kWav8 = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// Each test gets its own directory of sound files, a fake output that records the ranges queued
// and completes a pending play when the test asks, and a log of the notices posted. Commands go
// through Send, with $D in them replaced by the directory's path.
class MciCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // 6500 bytes: two 3200-byte units and 100 more; 589 ms at 11025 Hz.
    WriteWav(Dir() / "mono8.wav", kWav8, 1, 11025, Ramp(6500));
    // 4000 frames of 4 bytes; 181 ms at 22050 Hz.
    WriteWav(Dir() / "stereo16.wav", kWav16, 2, 22050, Ramp(16000));
    WriteWav(Dir() / "with blank.wav", kWav8, 1, 11025, Ramp(100));
    WriteWav(Dir() / "ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, Ramp(100));
    std::FILE* text = std::fopen((Dir() / "text.wav").c_str(), "w");
    std::fputs("not a sound\n", text);
    std::fclose(text);
  }

  fs::path Dir() const { return dir_.Path(); }
  std::string InDir(const std::string& command) const {
    std::string filled = command;
    for (std::size_t at; (at = filled.find("$D")) != std::string::npos;) filled.replace(at, 2, Dir().string());
    return filled;
  }

  // Every notice posted so far but the barriers: a notice asked of another
  // device after them arrives last, as notices keep their order.
  std::vector<Notice> NoticesSoFar() {
    // The log keeps notices from the whole test, so earlier barriers are still in it and the wait
    // is for their running total.
    ++barriers_;
    EXPECT_EQ(Send(InDir("open \"$D/mono8.wav\" alias barrier")), 0u);
    EXPECT_EQ(Send("set barrier time format bytes notify", nullptr, 0, kBarrierWindow), 0u);
    EXPECT_EQ(Send("close barrier"), 0u);
    const auto isBarrier = [](const Notice& notice) { return notice.window == kBarrierWindow; };
    std::vector<Notice> notices = log_.WaitUntil([&](const std::vector<Notice>& all) {
      return std::count_if(all.begin(), all.end(), isBarrier) == barriers_;
    });
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(), isBarrier), barriers_);
    while (!notices.empty() && !isBarrier(notices.back())) notices.pop_back();
    // Drops the barriers of earlier calls as well. What is left counts from the start of the test,
    // not from the last call.
    std::erase_if(notices, isBarrier);
    return notices;
  }

  static inline const HWND kWindow = FakeWindow(0x51);
  static inline const HWND kBarrierWindow = FakeWindow(0xBA);
  std::ptrdiff_t barriers_ = 0;
  TempDir dir_;
  FakeAudioOutput fake_;
  NoticeLog log_;
};

struct Step {
  const char* command;
  MCIERROR result;
  const char* reply = "";
};

TEST_F(MciCommands, EachCommandGivesItsResultAndReply) {
  // The steps run in order and share the open devices. Length is in milliseconds until the format
  // is set: 6500 one-byte frames at 11025 Hz are 589.57 ms, given as 589, then 6500 in bytes; 4000
  // frames at 22050 Hz are 181.4 ms, given as 181. The edges of the ranges are tried from outside,
  // 49 and 251 for speed, 6501 for a position, while speeds 50 and 250 are accepted.
  const Step script[] = {
      {"open \"$D/mono8.wav\" type waveaudio alias kaz", 0, ""},
      {"status kaz length", 0, "589"},
      {"set kaz time format bytes notify", 0, ""},
      {"status kaz length", 0, "6500"},
      {"STATUS KAZ LENGTH", 0, "6500"},
      {"open \"$D/stereo16.wav\" type waveaudio alias kaz", MCIERR_DEVICE_OPEN, ""},
      {"open \"$D/stereo16.wav\" type waveaudio alias two", 0, ""},
      {"set two time format bytes", 0, ""},
      {"status two length", 0, "16000"},
      {"set two time format milliseconds", 0, ""},
      {"status two length", 0, "181"},
      {"set two time format ms", 0, ""},
      {"status two length", 0, "181"},
      {"status nobody length", MCIERR_INVALID_DEVICE_NAME, ""},
      {"status kaz", MCIERR_MISSING_PARAMETER, ""},
      {"status kaz position", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"status kaz length now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"set kaz time format furlongs", MCIERR_BAD_TIME_FORMAT, ""},
      {"set kaz time", MCIERR_MISSING_PARAMETER, ""},
      {"set kaz", MCIERR_MISSING_PARAMETER, ""},
      {"set kaz pitch 3", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"set kaz speed 49", MCIERR_OUTOFRANGE, ""},
      {"set kaz speed 251", MCIERR_OUTOFRANGE, ""},
      {"set kaz speed fast", MCIERR_BAD_INTEGER, ""},
      {"set kaz speed", MCIERR_MISSING_PARAMETER, ""},
      {"set kaz speed 150 now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"set kaz speed 50", 0, ""},
      {"SET KAZ SPEED 250", 0, ""},
      {"set kaz speed 100 notify", 0, ""},
      {"set kaz time format bytes now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"play kaz from 0 to 6501", MCIERR_OUTOFRANGE, ""},
      {"play kaz from 6501", MCIERR_OUTOFRANGE, ""},
      {"play kaz from 3200 to 100", MCIERR_OUTOFRANGE, ""},
      {"play kaz from x to 3200", MCIERR_BAD_INTEGER, ""},
      {"play kaz from -1 to 3200", MCIERR_BAD_INTEGER, ""},
      {"play kaz from +1 to 3200", MCIERR_BAD_INTEGER, ""},
      {"play kaz from 1e3 to 3200", MCIERR_BAD_INTEGER, ""},
      {"play kaz from 0 to 99999999999999999999999", MCIERR_BAD_INTEGER, ""},
      {"play kaz from", MCIERR_MISSING_PARAMETER, ""},
      {"play kaz from 0 to 3200 loudly", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"play kaz notify from 0 wait to 3200", 0, ""},
      {"frobnicate kaz", MCIERR_UNRECOGNIZED_COMMAND, ""},
      {"play", MCIERR_MISSING_DEVICE_NAME, ""},
      {"", MCIERR_MISSING_COMMAND_STRING, ""},
      {" \t ", MCIERR_MISSING_COMMAND_STRING, ""},
      {"close kaz now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
      {"close kaz", 0, ""},
      {"close kaz", MCIERR_INVALID_DEVICE_NAME, ""},
      {"play kaz wait", MCIERR_INVALID_DEVICE_NAME, ""},
      {"close two", 0, ""},
  };
  for (const Step& step : script) {
    char reply[80];
    // Left over on purpose: a command that fails or has nothing to say must still empty the reply.
    std::strcpy(reply, "stale");
    EXPECT_EQ(Send(InDir(step.command), reply, sizeof reply), step.result) << step.command;
    EXPECT_STREQ(reply, step.reply) << step.command;
  }
  EXPECT_EQ(mciSendString(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
}

TEST_F(MciCommands, OpenRefusesWhatItCannotPlay) {
  // Unquoted, the name with a blank ends at the blank, and blank.wav is then read as a keyword.
  // The type may be left out but the alias may not, and an alias opened as A is closed as a, so
  // case does not matter.
  const Step cases[] = {
      {"open \"$D/missing.wav\" type waveaudio alias a", MCIERR_FILE_NOT_FOUND},
      {"open \"\" type waveaudio alias a", MCIERR_FILE_NOT_FOUND},
      {"open \"$D/text.wav\" type waveaudio alias a", MCIERR_INVALID_FILE},
      {"open \"$D/ulaw.wav\" type waveaudio alias a", MCIERR_INVALID_FILE},
      {"open \"$D\" type waveaudio alias a", MCIERR_INVALID_FILE},
      {"open \"$D/with blank.wav\" type waveaudio alias a", 0},
      {"open $D/with blank.wav type waveaudio alias a", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open \"$D/with\"blank.wav\" type waveaudio alias a", MCIERR_BAD_QUOTE},
      {"open $D/with\"blank.wav type waveaudio alias a", MCIERR_BAD_QUOTE},
      {"open \"$D/mono8.wav type waveaudio alias a", MCIERR_NO_CLOSING_QUOTE},
      {"open \"$D/mono8.wav\" type cdaudio alias a", MCIERR_UNSUPPORTED_DEVICE},
      {"open \"$D/mono8.wav\" type waveaudio", MCIERR_MISSING_PARAMETER},
      {"open \"$D/mono8.wav\" alias", MCIERR_MISSING_PARAMETER},
      {"open \"$D/mono8.wav\" Alias A", 0},
      {"open", MCIERR_MISSING_DEVICE_NAME},
  };
  for (const Step& step : cases) {
    EXPECT_EQ(Send(InDir(step.command)), step.result) << step.command;
    // An accepted open is closed at once, as the next case wants the same alias.
    if (step.result == 0) {
      EXPECT_EQ(Send("close a"), 0u) << step.command;
    }
  }
  EXPECT_EQ(Send("close a"), MCIERR_INVALID_DEVICE_NAME) << "no failed open may hold the alias";
  EXPECT_TRUE(fake_.Segments().empty());
}

TEST_F(MciCommands, StatusNeverWritesBeyondTheReplyBuffer) {
  ASSERT_EQ(Send(InDir("open \"$D/mono8.wav\" alias kaz")), 0u);
  ASSERT_EQ(Send("set kaz time format bytes"), 0u);
  // The reply 6500 needs five bytes with its terminator, so a length of 5 just fits and 4
  // overflows. An overflow leaves an empty string and not a cut-off number, which could be taken
  // for a real length.
  struct Case {
    UINT length;
    bool withBuffer;
    MCIERROR result;
    const char* reply;
  } cases[] = {
      {5, true, 0, "6500"},
      {4, true, MCIERR_PARAM_OVERFLOW, ""},
      {1, true, MCIERR_PARAM_OVERFLOW, ""},
      {80, false, MCIERR_PARAM_OVERFLOW, nullptr},
  };
  for (const Case& c : cases) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Send("status kaz length", c.withBuffer ? buffer : nullptr, c.length), c.result) << c.length;
    // Without a buffer passed, the array is still full of marks and has no terminator to stop a
    // string comparison.
    if (c.reply != nullptr) {
      EXPECT_STREQ(buffer, c.reply) << c.length;
    }
    // The marks must survive from the given length on, or from the very start when no buffer was
    // passed.
    for (std::size_t i = c.withBuffer ? c.length : 0; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
  }
  // A zero-length buffer is never touched, not even for the terminator.
  char untouched = '#';
  EXPECT_EQ(Send("status kaz length", &untouched, 0), MCIERR_PARAM_OVERFLOW);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(Send("close kaz"), 0u);
}

TEST_F(MciCommands, PlaysQueueTheirRangeRoundedDownToWholeFrames) {
  const std::string mono = (Dir() / "mono8.wav").string();
  const std::string stereo = (Dir() / "stereo16.wav").string();
  ASSERT_EQ(Send(InDir("open \"$D/mono8.wav\" alias kaz")), 0u);
  ASSERT_EQ(Send(InDir("open \"$D/stereo16.wav\" alias two")), 0u);
  // Times turn into whole frames first, then bytes. For kaz, 100 ms is 1102.5 frames, cut to 1102.
  // For two, 50 ms is 1102 frames of 4 bytes, so byte 4408, and 100 ms is 2205 frames, so byte
  // 8820. Byte positions are cut to a frame as well: 3202 becomes 3200 and 6403 becomes 6400.
  const char* commands[] = {
      "play kaz to 100",  // milliseconds until set: 1102 frames
      "set kaz time format bytes",
      "play kaz to 3200",  // from where the last play ended
      "play kaz from 3200 to 6400 notify",
      "play kaz",  // on to the end
      "play two from 50 to 100",           // milliseconds at 22050 Hz, 4 bytes a frame
      "set two time format bytes",
      "play two from 3202 to 6403 notify",  // rounds down to whole frames
      "play two from 16000 to 16000",
      "play two from 12000 wait",
  };
  for (const char* command : commands) ASSERT_EQ(Send(command, nullptr, 0, kWindow), 0u) << command;

  // A play without from starts where the last one on that device ended: kaz goes on from 1102, and
  // later from 6400 to its end at 6500. An empty range, 16000 to 16000, is still queued.
  const std::vector<FakeAudioOutput::Segment> expected = {
      {mono, 0, 1102, false},      {mono, 1102, 3200, false},      {mono, 3200, 6400, false},
      {mono, 6400, 6500, false},   {stereo, 4408, 8820, false},    {stereo, 3200, 6400, false},
      {stereo, 16000, 16000, false}, {stereo, 12000, 16000, true},
  };
  const auto segments = fake_.Segments();
  ASSERT_EQ(segments.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(segments[i].file, expected[i].file) << i;
    EXPECT_EQ(segments[i].fromByte, expected[i].fromByte) << i;
    EXPECT_EQ(segments[i].toByte, expected[i].toByte) << i;
    EXPECT_EQ(segments[i].completed, expected[i].completed) << i;
  }
  // Eight plays were queued; the one with wait is done, and the other seven still wait for
  // CompleteNext.
  EXPECT_EQ(fake_.PendingCount(), 7u);
  EXPECT_EQ(Send("close kaz"), 0u);
  EXPECT_EQ(Send("close two"), 0u);
}

TEST_F(MciCommands, NoticesArriveAfterTheCallOnlyWhenAskedFor) {
  ASSERT_EQ(Send(InDir("open \"$D/mono8.wav\" type waveaudio alias kaz")), 0u);
  ASSERT_EQ(Send(InDir("open \"$D/stereo16.wav\" type waveaudio alias two")), 0u);
  ASSERT_EQ(Send("set kaz time format bytes notify", nullptr, 0, kWindow), 0u);
  ASSERT_EQ(Send("set two time format bytes notify", nullptr, 0, kWindow), 0u);
  // Notices carry a device id and not an alias, so the two set commands are used to learn which id
  // is which. They arrive in the order sent.
  const auto sets = log_.WaitFor(2);
  ASSERT_EQ(sets.size(), 2u);
  const LPARAM kaz = sets[0].deviceId;
  const LPARAM two = sets[1].deviceId;
  EXPECT_NE(kaz, two);

  ASSERT_EQ(Send("play kaz from 0 to 3200 notify", nullptr, 0, kWindow), 0u);
  ASSERT_EQ(Send("play kaz from 3200 to 6400", nullptr, 0, kWindow), 0u);      // no notify word
  ASSERT_EQ(Send("play two from 0 to 3200 notify", nullptr, 0, nullptr), 0u);  // no window
  ASSERT_EQ(Send("play two from 3200 to 6400 notify", nullptr, 0, kWindow), 0u);
  // The two are those of the set commands; the four plays have yet to end.
  EXPECT_EQ(NoticesSoFar().size(), 2u) << "a play's notice waits for its sound";

  for (int i = 0; i < 4; ++i) EXPECT_TRUE(fake_.CompleteNext());
  EXPECT_FALSE(fake_.CompleteNext());
  const auto notices = NoticesSoFar();
  // Two from the sets and two from the plays. The play without the word notify and the one sent
  // with no window leave none, so what follows the sets is kaz's first play, then two's second.
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[2].deviceId, kaz);
  EXPECT_EQ(notices[3].deviceId, two);
  for (const Notice& notice : notices) {
    EXPECT_EQ(notice.window, kWindow);
    EXPECT_EQ(notice.code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_FALSE(notice.insideCall);
  }
  EXPECT_EQ(Send("close kaz"), 0u);
  EXPECT_EQ(Send("close two"), 0u);
}

TEST_F(MciCommands, CloseDropsPendingPlaysAndFreesTheAlias) {
  ASSERT_EQ(Send(InDir("open \"$D/mono8.wav\" alias kaz")), 0u);
  ASSERT_EQ(Send("set kaz time format bytes"), 0u);
  ASSERT_EQ(Send("play kaz from 0 to 3200 notify", nullptr, 0, kWindow), 0u);
  ASSERT_EQ(Send("play kaz from 3200 to 6400 notify", nullptr, 0, kWindow), 0u);
  ASSERT_EQ(fake_.PendingCount(), 2u);

  ASSERT_EQ(Send("close kaz"), 0u);
  EXPECT_EQ(fake_.PendingCount(), 0u);
  EXPECT_FALSE(fake_.CompleteNext());
  // Neither play was completed, so neither may give notice, and the set above did not ask for one.
  EXPECT_TRUE(NoticesSoFar().empty());
  for (const auto& segment : fake_.Segments()) EXPECT_FALSE(segment.completed);
  // Opening under the same alias again would give MCIERR_DEVICE_OPEN if close had kept it.
  EXPECT_EQ(Send(InDir("open \"$D/mono8.wav\" alias kaz")), 0u);
  EXPECT_EQ(Send("close kaz"), 0u);
}

TEST_F(MciCommands, ABareNameIsFoundInTheCurrentDirectoryThenBesideTheProgram) {
  // The current directory belongs to the whole process, so it is put back at the end. The checks
  // in the loop use EXPECT, which carries on after a failure and so still reaches that line.
  const fs::path here = fs::current_path();
  const fs::path besideProgram = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path elsewhere = Dir() / "cwd";
  fs::create_directory(elsewhere);
  // The process id keeps runs that share the program's directory from using the same file there.
  const std::string name = "speak-media-bare-" + std::to_string(::getpid()) + ".wav";
  struct Case {
    bool inCurrent;
    bool beside;
    MCIERROR result;
    // The file in the current directory has 100 bytes and the one beside the program 200, so the
    // length tells which was opened. With both present the answer is 100.
    const char* length;
  } cases[] = {
      {true, true, 0, "100"},
      {false, true, 0, "200"},
      {true, false, 0, "100"},
      {false, false, MCIERR_FILE_NOT_FOUND, ""},
  };
  fs::current_path(elsewhere);
  for (const Case& c : cases) {
    if (c.inCurrent) WriteWav(elsewhere / name, kWav8, 1, 11025, Ramp(100));
    if (c.beside) WriteWav(besideProgram / name, kWav8, 1, 11025, Ramp(200));
    EXPECT_EQ(Send("open " + name + " type waveaudio alias bare"), c.result);
    char reply[80] = "";
    if (c.result == 0) {
      EXPECT_EQ(Send("set bare time format bytes"), 0u);
      EXPECT_EQ(Send("status bare length", reply, sizeof reply), 0u);
      EXPECT_EQ(Send("close bare"), 0u);
    }
    EXPECT_STREQ(reply, c.length) << c.inCurrent << c.beside;
    // Removed in each round, so that the next case starts with neither; removing a file that is
    // absent is no error.
    fs::remove(elsewhere / name);
    fs::remove(besideProgram / name);
  }
  fs::current_path(here);
}

}  // namespace
