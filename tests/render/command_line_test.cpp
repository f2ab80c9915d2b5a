// speak-render's command line as people type it: standard input and output,
// the text as an argument, -f and -w, the formats OUT's extension chooses,
// and reading aloud with no OUT.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <filesystem>

#include "platform/system/iconv_stream.h"
#include "render/render_process.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kRender = SPEAK_RENDER;
const std::string kAppDir = fs::path(kRender).parent_path().string();
const std::string kSamples = SPEAK_DATA_DIR "/samples";
// The voice bank's rate: one unit of 3200 one-byte frames lasts 0.29 s.
constexpr double kBankRate = 11025;
constexpr double kUnitSeconds = 3200 / kBankRate;

bool HaveSox() {
  QProcess sox;
  sox.start("sox", {"--version"});
  return sox.waitForFinished(10'000) && sox.exitStatus() == QProcess::NormalExit && sox.exitCode() == 0;
}

// The sound of a file as sox decodes it: 16-bit signed mono samples.
std::string Decoded(const std::string& path, const std::string& type = {}) {
  QProcess sox;
  QStringList args;
  if (!type.empty()) args << "-t" << QString::fromStdString(type);
  args << QString::fromStdString(path) << "-t" << "raw" << "-e" << "signed-integer" << "-b" << "16" << "-c" << "1"
       << "-";
  sox.start("sox", args);
  if (!sox.waitForFinished(30'000) || sox.exitCode() != 0)
    return "sox failed: " + sox.readAllStandardError().toStdString();
  return sox.readAllStandardOutput().toStdString();
}

// GB2312 bytes in UTF-8, through glibc's GBK table, for what the terminal shows.
std::string Utf8Of(const std::string& gb) {
  IconvStream stream("UTF-8", "GBK");
  std::string out;
  stream.Convert(gb, out, [](std::string_view rest, std::string& /*out*/) { return rest.size(); });
  return out;
}

class CommandLine : public testing::Test {
 protected:
  Outcome Start(const std::vector<std::string>& args, const std::string& stdinFile = {},
                const Environment& environment = {}) {
    return RunProgram(kRender, args, temp / "config", kAppDir, stdinFile, environment);
  }

  TempDir temp;
  const std::string poem = kSamples + "/jingyesi.GB";
};

TEST_F(CommandLine, EveryWayInAndOutCarriesTheSameSound) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  const std::string reference = temp / "reference.wav";
  ASSERT_EQ(Start({poem, reference}).status, 0);
  const std::string sound = Decoded(reference);
  ASSERT_GT(sound.size(), 100'000u);
  const double seconds = static_cast<double>(sound.size()) / 2 / kBankRate;

  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool fromStdin;
    std::string written;  // empty: standard output
    std::string magic;    // how the file starts
    double tolerance;     // seconds the decoded length may differ; 0: the same samples
  };
  const std::string poemUtf8 = Utf8Of(ReadFile(poem));
  // clang-format off
  const Case cases[] = {
      {"-f and -w", {"-f", poem, "-w", temp / "a.wav"}, false, temp / "a.wav", "RIFF", 0},
      {"-f and -w glued to their values", {"-f" + poem, "-w" + temp / "h.wav"}, false, temp / "h.wav", "RIFF", 0},
      {"standard input", {"-", temp / "b.wav"}, true, temp / "b.wav", "RIFF", 0},
      {"standard output", {poem, "-"}, false, "", "RIFF\xFF\xFF\xFF\xFF" "WAVE", 0},
      {"both streams", {"-", "-"}, true, "", "RIFF\xFF\xFF\xFF\xFF" "WAVE", 0},
      {"no extension", {poem, temp / "c"}, false, temp / "c", "RIFF", 0},
      {"FLAC in capitals", {poem, temp / "d.FLAC"}, false, temp / "d.FLAC", "fLaC", 0},
      {"Ogg Vorbis", {poem, temp / "e.ogg"}, false, temp / "e.ogg", "OggS", 0.05},
      // The encoder's padding makes an MP3 decode about 0.15 s longer.
      {"MP3", {poem, temp / "f.mp3"}, false, temp / "f.mp3", "", 0.25},
      // Behind its UTF-8 mark, the text is read as the GB2312 it converts to.
      {"--text", {"--text", poemUtf8, temp / "g.wav"}, false, temp / "g.wav", "RIFF", 0},
      {"--text=", {"--text=" + poemUtf8, "--", temp / "i.wav"}, false, temp / "i.wav", "RIFF", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Start(c.args, c.fromStdin ? poem : std::string());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string file = c.written;
    if (file.empty()) {
      file = temp / "stream.wav";
      WriteFile(file, run.out);
    } else {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadFile(file).rfind(c.magic, 0), 0u);
    const std::string got = Decoded(file, c.written == temp / "c" ? "wav" : "");
    if (c.tolerance == 0) {
      EXPECT_TRUE(got == sound) << "decoded " << got.size() << " bytes, " << sound.size() << " expected";
    } else {
      EXPECT_NEAR(static_cast<double>(got.size()) / 2 / kBankRate, seconds, c.tolerance);
    }
  }
}

TEST_F(CommandLine, StandardOutputOnATerminalIsRefused) {
  // script(1) gives the program a terminal for its standard output.
  const Outcome run = RunProgram("script", {"-qec", kRender + " " + poem + " -", "/dev/null"}, temp / "config");
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.out.find("speak-render: Cannot write standard output: it is a terminal"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("RIFF"), std::string::npos);
}

// With no OUT the text is read aloud on the sound output the environment
// chooses, in real time, each character printed as it is shown; each line
// printed ends in LF, whatever the text ends its lines with, and so does
// the last.
TEST_F(CommandLine, ReadingAloudPrintsEachCharacterAsShown) {
  // 你好, hello · — CR LF 好 LF, in GB2312: three syllables.
  const std::string text =
      "\xC4\xE3\xBA\xC3, hello \xA1\xA4 \xA1\xAA\r\n\xBA\xC3\n";
  WriteFile(temp / "text.GB", text);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string shown;
    int syllables;
  };
  const std::string shown = "你好, hello · —\n好\n";
  const Case cases[] = {
      {"a file", {temp / "text.GB"}, shown, 3},
      {"-f", {"-f", temp / "text.GB"}, shown, 3},
      {"--text", {"--text", "你好, hello · —\r\n好\n"}, shown, 3},
      {"no line end at the end", {"--text", "你好"}, "你好\n", 2},
      {"a lone CR", {"--text", "你\r好"}, "你\n好\n", 2},
      // The syllable played is printed: by word the third tone before
      // another becomes a second.
      {"--pinyin", {"--pinyin", temp / "text.GB"}, "你 ni2 好 hao3 , hello · —\n好 hao3 \n", 3},
      {"--pinyin by character",
       {"--pinyin", "--readings", "characters", temp / "text.GB"},
       "你 ni3 好 hao3 , hello · —\n好 hao3 \n",
       3},
      {"-q", {"-q", temp / "text.GB"}, "", 3},
      {"--quiet", {"--text", "你好, hello · —\r\n好\n", "--quiet"}, "", 3},
      {"--quiet wins over --pinyin", {"--pinyin", "--quiet", temp / "text.GB"}, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QElapsedTimer clock;
    clock.start();
    const Outcome run = Start(c.args);
    const double elapsed = static_cast<double>(clock.elapsed()) / 1000;
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.shown);
    EXPECT_EQ(run.err, "");
    // The syllables (0.3 s of margin) cannot be heard faster.
    EXPECT_GE(elapsed, c.syllables * kUnitSeconds);
  }
}

// Standard input is read aloud as it arrives: the first line is heard while
// its writer has not yet written the second.
TEST_F(CommandLine, StandardInputIsReadAloudALineAtATimeAsItArrives) {
  EnsureToolkit();
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(kAppDir));
  process.start(QString::fromStdString(kRender), {"-"});
  ASSERT_TRUE(process.waitForStarted(10'000));
  process.write("\xE4\xBD\xA0\n");  // 你, UTF-8
  std::string shown;
  for (int i = 0; i < 1000 && shown.find('\n') == std::string::npos; ++i) {
    process.waitForReadyRead(10);
    shown += process.readAllStandardOutput().toStdString();
  }
  EXPECT_EQ(shown, "你\n") << "before the writer ends";
  // é, UTF-8 with no Chinese: alone it is read as the GB2312 pair 茅, but
  // what has arrived is UTF-8: é, which GB2312 holds among its pinyin letters.
  process.write("\xC3\xA9\n");
  process.write("\xE5\xA5\xBD\n");  // 好
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(10'000));
  shown += process.readAllStandardOutput().toStdString();
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(process.readAllStandardError().toStdString(), "");
  EXPECT_EQ(shown, "你\né\n好\n");
}

TEST_F(CommandLine, CtrlCEndsTheReadingAfterTheSyllableBeingSpoken) {
  const std::string text = ReadFile(kSamples + "/loushiming.GB");
  std::string whole = Utf8Of(text);
  // Printed, each line ends in LF.
  for (std::size_t cr; (cr = whole.find("\r\n")) != std::string::npos;) whole.erase(cr, 1);
  EnsureToolkit();
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(kAppDir));
  process.start(QString::fromStdString(kRender), {QString::fromStdString(kSamples + "/loushiming.GB")});
  std::string shown;
  // Five characters in: the title and the poet's name.
  for (int i = 0; i < 1000 && shown.size() < 15; ++i) {
    process.waitForReadyRead(10);
    shown += process.readAllStandardOutput().toStdString();
  }
  ASSERT_GE(shown.size(), 15u) << shown;
  ::kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(10'000));
  shown += process.readAllStandardOutput().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended as Ctrl-C ends a program";
  EXPECT_EQ(process.readAllStandardError().toStdString(), "");
  // What was shown is the text's beginning, cut after at most the syllable
  // being spoken and the unspoken characters before it, and a line feed
  // that ends the printed line.
  ASSERT_TRUE(shown.ends_with("\n")) << shown;
  shown.pop_back();
  EXPECT_EQ(whole.rfind(shown, 0), 0u) << shown;
  EXPECT_LT(shown.size(), 40u) << shown;
}

// The help and the messages follow the desktop's language; the English
// ones stay the default.
TEST_F(CommandLine, HelpAndMessagesFollowTheDesktopsLanguage) {
  const Environment chinese = {{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}};
  const Environment english = {{"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}};
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const Environment& environment;
    int status;
    std::string outStart;
    std::string err;
  };
  const std::string missing = temp / "missing.GB";
  const Case cases[] = {
      {"help", {"-h"}, chinese, 0, "用法：speak-render [--ticker PNG] [-s PERCENT] [--readings HOW] [-q] TEXT", ""},
      {"help", {"-h"}, english, 0, "Usage: speak-render [--ticker PNG] [-s PERCENT] [--readings HOW] [-q] TEXT", ""},
      {"usage", {"--bogus"}, chinese, 2, "", "speak-render: 未知选项 --bogus（请用“speak-render --help”查看用法）\n"},
      {"usage", {"--readings", "maybe", missing}, chinese, 2, "",
       "speak-render: --readings 的值只能是 words 或 characters（请用“speak-render --help”查看用法）\n"},
      {"usage", {"--bogus"}, english, 2, "", "speak-render: unknown option --bogus (try 'speak-render --help')\n"},
      {"refusal", {temp / "song.wav"}, chinese, 3, "",
       "speak-render: " + (temp / "song.wav") + " 是声音文件（路径中含有“.wav”）：它会被完整播放\n"},
      {"refusal", {missing}, english, 3, "",
       "speak-render: Cannot read " + missing + ": No such file or directory (use --text to read the words themselves)\n"},
      {"usage", {"-s", "300", missing}, chinese, 2, "",
       "speak-render: --speed 的值应为 50 到 250 的百分数，而不是 300（请用“speak-render --help”查看用法）\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (&c.environment == &chinese ? " in Chinese" : " in English"));
    const Outcome run = Start(c.args, {}, c.environment);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
    EXPECT_EQ(run.err, c.err);
  }
}

// With no sound server and no card, the program reads silently and says
// so once, without the sound library's own lines.
TEST_F(CommandLine, NoSoundOutputIsOneLineOfOurOwn) {
  const Outcome run = Start({"--text", "你"}, {},
                            {{"SPEAK_SOUND_OUTPUT", ""}, {"PULSE_SERVER", "unix:" + (temp / "no-server")},
                             {"ALSA_CONFIG_PATH", ""}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
}

}  // namespace
