// speak-render run as a program: the stream it writes, its refusals, and
// what it leaves alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <sstream>

#include "platform/media/wave_file.h"
#include "platform/system/iconv_stream.h"
#include "render/render_process.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "support/wave_writer.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and checks its exit status, its two output streams and
// the files it writes or leaves. The Render fixture gives a test its own temporary folder, and
// Start hands the configuration folder in it to RunProgram. A rendered file is read back with
// Samples and held against one of three references: bytes that BankSamples cuts from the shipped
// bank with UnitOf, a stored hash, or a second run of the program. Tests that need other data
// files put a copy of the program in a folder of its own with SpeakFolder.
const std::string kRender = SPEAK_RENDER;
// The tests read the dictionary, speak.GB, and the voice bank, speak.WAV, from the program's own
// folder, so expectations come from the same data the program speaks with.
const std::string kAppDir = fs::path(kRender).parent_path().string();
// The two literals are joined by the compiler, so SPEAK_DATA_DIR has to be defined as a quoted
// string.
const std::string kSamples = SPEAK_DATA_DIR "/samples";

// A file that does not open gives the same empty vector as one without frames. A comparison of two
// results therefore says something only where one side is known to hold samples or the run's
// status was checked first.
std::vector<std::uint8_t> Samples(const std::string& path) {
  std::vector<std::uint8_t> samples;
  const auto wave = WaveFile::Open(path);
  if (wave) wave->Read(0, wave->Frames(), samples);
  return samples;
}

// The number of the dictionary line whose syllable is pinyin: its unit.
long UnitOf(const std::string& pinyin) {
  std::istringstream lines(ReadFile(kAppDir + "/speak.GB"));
  long n = 0;
  // Lines count from 0, so a syllable on the third line is unit 2. The syllable is what stands
  // before the first space, or the whole line if it has none, and the first line that matches
  // wins.
  for (std::string line; std::getline(lines, line); ++n)
    if (line.substr(0, line.find(' ')) == pinyin) return n;
  // No line has the syllable. BankSamples tests for this before it uses the number as a position.
  return -1;
}

// Tells where two byte vectors part, for failure messages. The search stops at the end of the
// shorter one, so {1, 2} against {1, 2, 3} gives "lengths 2 and 3, first difference at 2". The
// position counts bytes, not frames.
std::string FirstDifference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
  const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  return "lengths " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
         ", first difference at " + std::to_string(g - got.begin());
}

// GoogleTest builds a new fixture object for each test, so no test sees another's configuration or
// output.
class Render : public testing::Test {
 protected:
  // Runs program with the fixture's configuration folder and waits for its outcome. Without a
  // workDir the default of RunProgram stands, which matters only to tests that look at the
  // ticker's glyphs.
  Outcome Start(const std::vector<std::string>& args, const std::string& program = kRender,
                const std::string& workDir = {}) {
    return RunProgram(program, args, config, workDir);
  }

  // Has to stay declared before config and out: members are initialised in the order of their
  // declaration, and both paths are made from it.
  TempDir temp;
  // Only a path: the fixture creates nothing there, so a run starts without a profile unless the
  // test writes one.
  const std::string config = temp / "config";
  const std::string out = temp / "out.wav";
};

// The samples of the shipped bank's units for the syllables heard; "|" is
// one pause.
std::vector<std::uint8_t> BankSamples(const std::vector<std::string>& heard) {
  const auto bank = WaveFile::Open(kAppDir + "/speak.WAV");
  // EXPECT and a return by hand, because GoogleTest's ASSERT macros can only be used in functions
  // that return void.
  EXPECT_NE(bank, nullptr);
  if (bank == nullptr) return {};
  // A unit is 3200 bytes of the bank whatever its format: 3200 frames at a block of 1 byte, 1600
  // at a block of 2.
  const std::uint64_t unitFrames = 3200 / bank->BlockAlign();
  // 300 milliseconds rounded up to a whole frame. At a rate of 11025, 3307500 + 999 divided by
  // 1000 gives 3308 frames where plain division would give 3307.
  const std::uint64_t pauseFrames = (static_cast<std::uint64_t>(bank->Rate()) * 300 + 999) / 1000;
  std::vector<std::uint8_t> expected;
  for (const std::string& syllable : heard) {
    // A pause is written out as silence in the output format. The silence byte has to come from
    // the format, since unsigned 8-bit sound rests at 0x80 and 16-bit sound at 0.
    if (syllable == "|") {
      expected.insert(expected.end(), pauseFrames * bank->OutputFormat().BytesPerFrame(),
                      bank->OutputFormat().SilenceByte());
      continue;
    }
    const long unit = UnitOf(syllable);
    EXPECT_GE(unit, 0) << syllable;
    std::vector<std::uint8_t> samples;
    // Position and length are in frames. Units lie end to end in the order of the dictionary's
    // lines, so with 1600 frames to a unit, unit 3 starts at frame 4800.
    EXPECT_TRUE(bank->Read(static_cast<std::uint64_t>(unit) * unitFrames, unitFrames, samples));
    expected.insert(expected.end(), samples.begin(), samples.end());
  }
  return expected;
}

// The expected sound is built from the bank itself, syllable by syllable, so this test pins the
// choice of units, their order and the exact length of each pause.
TEST_F(Render, StreamIsTheBanksUnitsWithRoundedPauses) {
  const Outcome run = Start({kSamples + "/jingyesi.GB", out});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "no progress line: standard error is no terminal";

  // What a listener hears; "|" is one pause, after each silent run but the last.
  const std::vector<std::uint8_t> expected = BankSamples({
      "jing4", "ye4",    "si1",   "|",    "li3",  "bai2", "|",      "chuang2", "qian2", "ming2",
      "yue4",  "guang1", "|",     "yi2",  "shi4", "di4",  "shang4", "shuang1", "|",     "ju3",
      "tou2",  "wang4",  "ming2", "yue4", "|",    "di1",  "tou2",   "si1",     "gu4",   "xiang1"});
  const auto bank = WaveFile::Open(kAppDir + "/speak.WAV");
  ASSERT_NE(bank, nullptr);
  const auto rendered = WaveFile::Open(out);
  ASSERT_NE(rendered, nullptr);
  // The output takes over format and rate from the bank; nothing is resampled or converted at
  // normal speed.
  EXPECT_EQ(rendered->FileFormat(), bank->FileFormat());
  EXPECT_EQ(rendered->Rate(), bank->Rate());
  const auto got = Samples(out);
  // Compared inside EXPECT_TRUE so that a failure prints the lengths and the first differing byte
  // instead of the contents of two long vectors.
  EXPECT_TRUE(got == expected) << FirstDifference(got, expected);
}

TEST_F(Render, ByCharactersTheSamplesSoundAsTheBuildBeforeWords) {
  // sha256 of each WAV the build before readings by word wrote for it.
  const std::pair<const char*, const char*> samples[] = {
      {"chunxiao", "9ed2f7e21545efa67afc63a9f7951ba30e5868cf0d28c36dd28c5581084414f2"},
      {"dengguanquelou", "d56c45ec379afbfb5499a13bd49d1a1d69c9384aa01ccc5a9ea1494a1edd4ccd"},
      {"jingyesi", "4adaf9524072d074ffac4e171ec0efbcba2843a9aee38bf0ab4911cff029cbf0"},
      {"loushiming", "27b78ede3a6ae53afff84ccaf7952e110e54f3a042ffdc4d2d769c2a5fbef822"},
      {"mixed", "37d1719a26a8d03e468e4fd8acdbbd3a666ae80ad57ae97535c90ca71d2413a4"},
  };
  // The option holds over the setting.
  fs::create_directories(config + "/salvoren-speak");
  // The setting asks for the opposite of the option below, so the hashes can match only if the
  // option wins.
  WriteFile(config + "/salvoren-speak/speak.INI", "[Salvoren]\nReadings=Words\n");
  for (const auto& [name, sha256] : samples) {
    SCOPED_TRACE(name);
    const Outcome run = Start({"--readings", "characters", kSamples + "/" + name + ".GB", out});
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole file is hashed, header included, so a change in the header breaks the match as
    // surely as a change in a sample.
    const std::string wav = ReadFile(out);
    EXPECT_EQ(QCryptographicHash::hash(QByteArray(wav.data(), static_cast<qsizetype>(wav.size())),
                                       QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              sha256);
  }
}

// A text of no bytes is not an error: the run ends with status 0 and writes a file that opens.
TEST_F(Render, EmptyTextIsAWaveFileWithNoSamples) {
  WriteFile(temp / "empty.GB", "");
  const Outcome run = Start({temp / "empty.GB", out});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rendered = WaveFile::Open(out);
  ASSERT_NE(rendered, nullptr);
  EXPECT_EQ(rendered->Frames(), 0u);
  // Even with no samples the header has to carry the bank's format.
  EXPECT_EQ(rendered->FileFormat(), WaveFile::Open(kAppDir + "/speak.WAV")->FileFormat());
}

TEST_F(Render, TickerIsTheViewsSurface) {
  // The working folder is the program's own, because the glyph font is looked for there; the ink
  // counted below depends on it.
  const Outcome run = Start({kSamples + "/chunxiao.GB", out, "--ticker", temp / "ticker.png"}, kRender, kAppDir);
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage ticker(QString::fromStdString(temp / "ticker.png"));
  EXPECT_FALSE(ticker.isNull());
  EXPECT_GT(ticker.width(), 500) << "the laid-out client area, not a never-shown widget's default";
  // The glyphs read hang from row 9 and are 16 rows high: ink there, none above.
  int inkInGlyphRows = 0;
  int inkAbove = 0;
  // Rows 0 to 8 lie above the glyphs and rows 9 to 24 are the 16 glyph rows. The check against the
  // height keeps pixelColor inside the image if the ticker comes out shorter.
  for (int y = 0; y < 25 && y < ticker.height(); ++y)
    for (int x = 0; x < ticker.width(); ++x)
      if (ticker.pixelColor(x, y) == QColor(Qt::black)) ++(y >= 9 ? inkInGlyphRows : inkAbove);
  EXPECT_GT(inkInGlyphRows, 1000);
  EXPECT_EQ(inkAbove, 0);
}

TEST_F(Render, ProfileIsNeitherWrittenNorCreated) {
  // The folder has to exist before the run, because is_empty throws for a path that is missing.
  fs::create_directories(config);
  ASSERT_EQ(Start({kSamples + "/chunxiao.GB", out}).status, 0);
  EXPECT_TRUE(fs::is_empty(config));

  // Holds a section and keys that a program saving its profile might rewrite, with CRLF line ends,
  // so that the comparison after the run would show even a change of line ends.
  const std::string profile = "[Recent File List]\r\nFile1=/texts/a.GB\r\n[Salvoren]\r\nFont=song16.fon\r\n";
  WriteFile(config + "/salvoren-speak/speak.INI", profile);
  ASSERT_EQ(Start({kSamples + "/jingyesi.GB", out}).status, 0);
  EXPECT_EQ(ReadFile(config + "/salvoren-speak/speak.INI"), profile);
  // The two entries are the folder salvoren-speak and the speak.INI in it; a third would be
  // something the run had added.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(config), fs::recursive_directory_iterator()), 2);
}

// The progress line appears only when standard error is a terminal, which a plain RunProgram does
// not provide.
TEST_F(Render, ProgressLineOnATerminal) {
  // script(1) gives the program a terminal for its standard error.
  const Outcome run =
      RunProgram("script", {"-qec", kRender + " " + kSamples + "/chunxiao.GB " + out, "/dev/null"}, config);
  // script passes on the exit status of its command because of -e. What the command writes to the
  // terminal comes out on script's standard output, so the progress line is looked for in run.out.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Progress is counted in bytes of the text file, so the last line shows the file's size twice.
  const std::string total = std::to_string(fs::file_size(kSamples + "/chunxiao.GB"));
  EXPECT_NE(run.out.find("100%  " + total + "/" + total + " bytes"), std::string::npos) << run.out;
}

// Stopped part way, the run leaves what stood at OUT before, or nothing.
TEST_F(Render, StoppedRunLeavesOutAsItWas) {
  // Repeated to at least 100,000 bytes so that the rendering lasts long enough to be stopped in
  // the middle.
  std::string text;
  while (text.size() < 100'000) text += ReadFile(kSamples + "/loushiming.GB");
  const std::string dir = temp / "texts";
  fs::create_directories(dir);
  WriteFile(dir + "/long.GB", text);
  const std::string target = dir + "/out.wav";
  // The case without OUT goes first: the other one writes target, which then stays in the folder.
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "OUT existed" : "no OUT");
    // It starts as a wave file does: an OUT that is no sound file stays unwritten.
    const std::string older = std::string("RIFF\x24\0\0\0WAVE", 12) + "an older rendering";
    if (existed) WriteFile(target, older);
    EnsureToolkit();
    QProcess process;
    process.start(QString::fromStdString(kRender),
                  {QString::fromStdString(dir + "/long.GB"), QString::fromStdString(target)});
    // The sound goes to a file of its own in OUT's folder, named or not:
    // one the process holds open there.
    const auto writing = [&] {
      // Linux lists the open files of a process here as symbolic links, one for each descriptor.
      const std::string fds = "/proc/" + std::to_string(process.processId()) + "/fd";
      // The process may close a file or end while its descriptors are being looked at. With an
      // error code that is just an entry to pass over, not an exception.
      std::error_code gone;
      for (const auto& entry : fs::directory_iterator(fds, gone)) {
        const std::string file = fs::read_symlink(entry.path(), gone).string();
        // Leaves out the target and the text, so what remains is the file the sound goes into. The
        // size is asked through the /proc link, which also works for a file that no longer has, or
        // never had, a name.
        if (file.starts_with(dir + "/") && file != target && !file.ends_with("/long.GB") &&
            fs::file_size(entry.path(), gone) > 44 && !gone)
          return true;
      }
      return false;
    };
    // Waits up to 500 times 10 milliseconds, 5 seconds in all, for the rendering to be under way.
    // Stopping earlier would test a run that had not written any sound yet.
    for (int i = 0; i < 500 && !writing(); ++i) QThread::msleep(10);
    ASSERT_TRUE(writing());
    // On Unix this sends SIGTERM.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10'000));
    // Qt reports an end by a signal as CrashExit, so a program that caught the signal and left
    // with an ordinary status would fail here.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "stopped, not finished";
    EXPECT_EQ(fs::exists(target), existed);
    if (existed) {
      EXPECT_EQ(ReadFile(target), older);
    }
    // The folder holds long.GB, and OUT if it existed before. Any temporary file left behind
    // raises the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), existed ? 2 : 1)
        << "the unfinished sound is removed";
  }
}

// The program names itself as it was invoked, also through a symlink.
TEST_F(Render, HelpVersionAndErrorsNameTheProgramAsInvoked) {
  // The link has a name unlike the program's, so a message can show it only if the program takes
  // its name from how it was called.
  const std::string link = temp / "my-reader";
  fs::create_symlink(kRender, link);
  struct Case {
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string out;  // how standard output starts
    // How standard error starts, like out above. Only the start is compared, which leaves the
    // version number and the system's wording of an error free to change.
    std::string err;
  };
  const std::string usage =
      "Usage: speak-render [--ticker PNG] [-s PERCENT] [--readings HOW] [-q] TEXT|-f TEXT|--text STRING [OUT|-w OUT]\n";
  const Case cases[] = {
      {kRender, {"--help"}, 0, usage, ""},
      {kRender, {"-h"}, 0, usage, ""},
      {kRender, {"--version"}, 0, "speak-render (Salvoren Speak) ", ""},
      {link, {"-h"}, 0, "Usage: my-reader [--ticker PNG] ", ""},
      {link, {"--version"}, 0, "my-reader (Salvoren Speak) ", ""},
      {link, {"--fast"}, 2, "", "my-reader: unknown option --fast (try 'my-reader --help')\n"},
      {link, {"--readings", "loud", "x.GB"}, 2, "",
       "my-reader: --readings is words or characters (try 'my-reader --help')\n"},
      {link, {temp / "none.GB", out}, 3, "", "my-reader: Cannot read " + temp / "none.GB"},
  };
  for (const Case& c : cases) {
    // The trace uses the first argument, so each case needs at least one.
    SCOPED_TRACE(c.program + " " + c.args[0]);
    const Outcome run = Start(c.args, c.program);
    EXPECT_EQ(run.status, c.status);
    // A search backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    // An empty prefix matches anything, so a case that expects no standard output needs this check
    // of its own.
    if (c.out.empty()) {
      EXPECT_EQ(run.out, "");
    }
  }
}

// The voice bank a copy of the program finds beside it.
enum class Bank { Shipped, Missing, NotWave, NoWholeUnit, Fifo, DevZero };

// A copy of the program in a folder of its own, with the data a case wants.
std::string SpeakFolder(const std::string& dir, bool dictionary, Bank bank) {
  fs::create_directories(dir);
  // copy_file throws if the target exists, so a folder can be prepared only once; a test that
  // needs several has to use a different dir for each.
  fs::copy_file(kRender, dir + "/speak-render");
  if (dictionary) fs::copy_file(kAppDir + "/speak.GB", dir + "/speak.GB");
  if (bank == Bank::Shipped) fs::copy_file(kAppDir + "/speak.WAV", dir + "/speak.WAV");
  // The four bytes begin as a wave file does, but nothing follows them.
  if (bank == Bank::NotWave) WriteFile(dir + "/speak.WAV", "RIFF");
  // One less than the 3200 of a whole unit, so the bank has nothing that could be spoken.
  if (bank == Bank::NoWholeUnit) WriteUnitBank(dir + "/speak.WAV", 3199);
  // Opening a FIFO for reading waits until somebody writes to it, so a program that opened the
  // bank without looking at its type would hang here.
  if (bank == Bank::Fifo) ::mkfifo((dir + "/speak.WAV").c_str(), 0600);
  if (bank == Bank::DevZero) fs::create_symlink("/dev/zero", dir + "/speak.WAV");
  // The result is the path of the copy, ready to be run; Missing has simply left the folder
  // without a bank.
  return dir + "/speak-render";
}

TEST_F(Render, RefusalsHaveTheirOwnStatusAndMessage) {
  const std::string text = temp / "text.GB";
  WriteFile(text, "\xB4\xBA");
  // 79 characters fit the program's 80-character arrays, 80 do not.
  const std::string fits = temp / std::string(79 - (temp / "").size(), 't');
  WriteFile(fits, "\xB4\xBA");
  // The longest path that fits has to work, or the refusal of the longer one would not show where
  // the limit lies.
  ASSERT_EQ(Start({fits, out}).status, 0) << fits;
  // The cases below check that no output exists, so the one just written has to go.
  fs::remove(out);
  const std::string tooLong = fits + "x";
  // Makes a folder path of 70 characters. With /speak.GB it is 79 and still fits, with /speak.WAV
  // it is 80, so the dictionary is found and the bank's path is the one refused.
  const std::string longDir =
      temp / std::string(tooLong.size() - (temp / "").size() - 10, 'd');  // + /speak.WAV

  struct Case {
    const char* name;
    std::string program;
    // Two cases go through /bin/sh, for an argument that is not UTF-8 and for a folder as standard
    // input. There exec puts the program in the shell's place, and "$0" is its path, so status and
    // message are the program's own.
    std::vector<std::string> args;
    // 2 is for the command line, 3 for the text, 4 for the dictionary and the voice bank, 5 for
    // the output and 6 for the ticker image.
    int status;
    std::string message;
  };
  // A name with no extension is also a wave file's.
  const std::string bare = temp / "text";
  WriteFile(bare, "\xB4\xBA");
  // A folder for each case that needs its own data. They are filled while the table below is
  // built, before the first case runs.
  const std::string a = temp / "a", b = temp / "b", c = temp / "c", d = temp / "d";
  const std::string f = temp / "f", g = temp / "g", fifo = temp / "fifo";
  ::mkfifo(fifo.c_str(), 0600);
  // clang-format off
  const Case cases[] = {
      {"no arguments", kRender, {}, 2, "no TEXT given"},
      {"three files", kRender, {text, out, out}, 2, "unexpected " + out + ": TEXT and OUT are given already"},
      {"OUT twice", kRender, {"-w", out, text, out}, 2, "unexpected " + out},
      {"TEXT twice", kRender, {"-f", text, "--text", "x", out}, 2, "more than one TEXT"},
      {"unknown option", kRender, {"--fast", text, out}, 2, "unknown option --fast"},
      {"ticker without file", kRender, {text, out, "--ticker"}, 2, "--ticker needs a value"},
      {"-f without file", kRender, {"-f"}, 2, "-f needs a value"},
      {"unknown extension", kRender, {text, temp / "out.aiff"}, 2,
       temp / "out.aiff" + " names no sound format offered: .wav, .flac, .ogg (Vorbis) or .mp3, or none for WAV"},
      {"--text not UTF-8", "/bin/sh", {"-c", "exec \"$0\" --text \"$(printf 'a\\377')\" \"$1\"", kRender, out}, 2,
       "--text is not UTF-8"},
      {"missing text", kRender, {temp / "none.GB", out}, 3,
       "Cannot read " + temp / "none.GB" + ": No such file or directory (use --text to read the words themselves)"},
      {"words where TEXT goes", kRender, {"\xE4\xBD\xA0\xE5\xA5\xBD", out}, 3,
       "Cannot read \xE4\xBD\xA0\xE5\xA5\xBD: No such file or directory (use --text to read the words themselves)"},
      {"speed below 50", kRender, {"-s", "49", text, out}, 2, "--speed takes a percent from 50 to 250, not 49"},
      {"speed above 250", kRender, {"--speed=251", text, out}, 2, "--speed takes a percent from 50 to 250, not 251"},
      {"speed not a number", kRender, {"-s", "fast", text, out}, 2, "--speed takes a percent from 50 to 250, not fast"},
      {"speed with a sign", kRender, {"-s+100", text, out}, 2, "--speed takes a percent from 50 to 250, not +100"},
      {"text is a folder", kRender, {temp.path().string(), out}, 3, "Is a directory"},
      {"a folder is no missing file", kRender, {temp.path().string(), out}, 3,
       temp.path().string() + ": Is a directory\n"},
      {"standard input is a folder", "/bin/sh", {"-c", "exec \"$0\" - \"$1\" </", kRender, out}, 3,
       "Cannot read standard input: Is a directory"},
      {"text is a sound file", kRender, {kAppDir + "/THANKS.WAV", out}, 3, "is a sound file"},
      // Opened as a text, a FIFO would wait for a writer for ever and a device never ends.
      {"text is a FIFO", kRender, {fifo, out}, 3, "not a regular file: " + fifo},
      {"text is /dev/zero", kRender, {"/dev/zero", out}, 3, "not a regular file: /dev/zero"},
      {"text path too long", kRender, {tooLong, out}, 3, "Path too long: " + tooLong},
      {"no dictionary", SpeakFolder(a, false, Bank::Shipped), {text, out}, 4,
       "No dictionary: " + a + "/speak.GB: No such file"},
      {"no voice bank", SpeakFolder(b, true, Bank::Missing), {text, out}, 4,
       "No voice bank: " + b + "/speak.WAV: No such file"},
      {"voice bank no wave file", SpeakFolder(c, true, Bank::NotWave), {text, out}, 4, "is not a PCM wave file"},
      {"voice bank is a FIFO", SpeakFolder(f, true, Bank::Fifo), {text, out}, 4,
       "not a regular file: " + f + "/speak.WAV"},
      {"voice bank is /dev/zero", SpeakFolder(g, true, Bank::DevZero), {text, out}, 4,
       "not a regular file: " + g + "/speak.WAV"},
      {"voice bank without a whole unit", SpeakFolder(d, true, Bank::NoWholeUnit), {text, out}, 4,
       "No voice bank: " + d + "/speak.WAV could not be opened"},
      {"data folder too long", SpeakFolder(longDir, true, Bank::Shipped), {text, out}, 4,
       "Path too long: " + longDir + "/speak.WAV"},
      {"output folder missing", kRender, {text, temp / "none/out.wav"}, 5, "Cannot write " + temp / "none/out.wav"},
      {"output is the text", kRender, {bare, bare}, 5, bare + " is the text: it would be overwritten"},
      {"ticker unwritable", kRender, {text, out, "--ticker", temp / "none/t.png"}, 6,
       "Cannot write the ticker image " + temp / "none/t.png"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Start(c.args, c.program);
    EXPECT_EQ(run.status, c.status);
    // Looked for anywhere in the line, because the name of the program comes first.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    // Holds for the ticker case too: if the image cannot be written, the sound is not left behind
    // either.
    EXPECT_FALSE(fs::exists(out)) << "no partial output is left";
    // No refusal may touch its input. For bare this is what counts in the case that names it as
    // both TEXT and OUT.
    EXPECT_EQ(ReadFile(text), "\xB4\xBA");
    EXPECT_EQ(ReadFile(bare), "\xB4\xBA");
  }
}

// A font or a profile that is a FIFO or a device is as good as missing:
// the run ends as with none.
TEST_F(Render, FontOrProfileThatIsNoRegularFileIsMissing) {
  const std::string fifo = temp / "fifo";
  ::mkfifo(fifo.c_str(), 0600);
  const std::string text = kSamples + "/chunxiao.GB";
  // The first of two reference runs: no profile at all. The second, below, names a font that does
  // not exist.
  ASSERT_EQ(Start({text, temp / "want.wav", "--ticker", temp / "want.png"}).status, 0);
  const std::string noFont = temp / "nofont";
  fs::create_directories(noFont);
  // The operator / binds more tightly than +, so the path is joined before the text around it.
  WriteFile(noFont + "/speak.INI", "[Salvoren]\nFont=" + temp / "none.fon" + "\n");
  ASSERT_EQ(RunProgram(kRender, {text, temp / "none.wav", "--ticker", temp / "none.png"}, noFont).status, 0);

  struct Case {
    const char* name;
    std::string profile;   // speak.INI's text, or empty to make speak.INI the special file
    std::string special;   // a FIFO or /dev/zero
    // A bad font has to look like the run with the missing font, a bad profile like the run
    // without a profile.
    std::string sameTicker;  // the ticker this run shows
  } const cases[] = {
      {"font is a FIFO", "[Salvoren]\nFont=" + fifo + "\n", "", temp / "none.png"},
      {"font is /dev/zero", "[Salvoren]\nFont=/dev/zero\n", "", temp / "none.png"},
      {"profile is a FIFO", "", fifo, temp / "want.png"},
      {"profile is /dev/zero", "", "/dev/zero", temp / "want.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // c is a reference into the array, so the difference of the addresses is the index of the
    // case: config0, config1 and so on.
    const std::string dir = temp / ("config" + std::to_string(&c - cases));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.special.empty())
      WriteFile(dir + "/speak.INI", c.profile);
    else
      fs::create_symlink(c.special, dir + "/speak.INI");
    const Outcome run = RunProgram(kRender, {text, out, "--ticker", temp / "got.png"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Neither the font nor the profile's absence has any bearing on the sound, so all cases share
    // one reference.
    EXPECT_EQ(Samples(out), Samples(temp / "want.wav"));
    EXPECT_EQ(QImage(QString::fromStdString(temp / "got.png")), QImage(QString::fromStdString(c.sameTicker)));
    EXPECT_TRUE(fs::is_fifo(fifo)) << "left as it was";
  }
  // If the two reference images were the same, the comparisons above could not tell a missing font
  // from a missing profile.
  EXPECT_NE(QImage(QString::fromStdString(temp / "want.png")), QImage(QString::fromStdString(temp / "none.png")))
      << "the missing-font line is not the glyphs";
}

// 們說話，乾淨。 and 们说话，干净。 in UTF-8: 乾淨 is a phrase, 干净 and not 乾净.
const std::string kTraditional =
    "\xE5\x80\x91\xE8\xAA\xAA\xE8\xA9\xB1\xEF\xBC\x8C\xE4\xB9\xBE\xE6\xB7\xA8\xE3\x80\x82";
const std::string kSimplified =
    "\xE4\xBB\xAC\xE8\xAF\xB4\xE8\xAF\x9D\xEF\xBC\x8C\xE5\xB9\xB2\xE5\x87\x80\xE3\x80\x82";

// text in charset to, through glibc's own tables (GB2312's, not GBK's).
std::string Convert(const char* to, const char* from, const std::string& text) {
  // The target charset comes first and the source second, the order iconv_open uses as well.
  IconvStream stream(to, from);
  EXPECT_TRUE(stream.IsOpen()) << from << " to " << to;
  std::string out;
  if (stream.IsOpen())
    stream.Convert(text, out, [&](std::string_view rest, std::string& /*out*/) {
      // Reached for text that has no form in the target charset. The fixed texts of these tests
      // should all convert, so it counts as a failure and not as a gap in the result.
      ADD_FAILURE() << from << " to " << to;
      return rest.size();
    });
  return out;
}

std::string Gb2312Of(const std::string& utf8) { return Convert("GB2312", "UTF-8", utf8); }

// A text in each form people keep texts in is heard exactly as the GB2312
// text it stands for.
TEST_F(Render, EveryFormSoundsAsItsGb2312Text) {
  const std::string poemGb = ReadFile(kSamples + "/jingyesi.GB");
  const std::string poem = Convert("UTF-8", "GB2312", poemGb);
  // A little-endian mark, then the unit 0xD800, the first half of a surrogate pair, followed by
  // ordinary text instead of its second half. That makes the whole invalid as UTF-16.
  const std::string lone = "\xFF\xFE" + std::string("\x00\xD8", 2) + Convert("UTF-16LE", "UTF-8", poem);
  struct Case {
    const char* name;
    std::string text;
    // Given as bytes in GB2312. A character without a form there is expected as a full-width
    // question mark, as in the case with the emoji.
    std::string gb2312;  // what it must sound like
  } const cases[] = {
      {"GB2312", poemGb, poemGb},
      {"UTF-8", poem, poemGb},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + poem, poemGb},
      {"UTF-16 LE", "\xFF\xFE" + Convert("UTF-16LE", "UTF-8", poem), poemGb},
      {"UTF-16 BE", "\xFE\xFF" + Convert("UTF-16BE", "UTF-8", poem), poemGb},
      {"GB2312 behind a UTF-8 mark", "\xEF\xBB\xBF" + poemGb, poemGb},
      {"traditional", kTraditional + "\r\n", Gb2312Of(kSimplified + "\r\n")},
      // 們 😀 月: the emoji has no GB2312 form even after t2s.
      {"outside GB2312", "\xE5\x80\x91\xF0\x9F\x98\x80\xE6\x9C\x88",
       Gb2312Of("\xE4\xBB\xAC\xEF\xBC\x9F\xE6\x9C\x88")},
      {"middle dot and dash", "\xE6\x9C\x88\xC2\xB7\xE5\x85\x89\xE2\x80\x94", "\xD4\xC2\xA1\xA4\xB9\xE2\xA1\xAA"},
      {"什么 alone in GB2312", "\xCA\xB2\xC3\xB4", "\xCA\xB2\xC3\xB4"},
      {"invalid UTF-16 is read as bytes", lone, lone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name has no extension, so it gives no hint of the form the text is in.
    WriteFile(temp / "text", c.text);
    WriteFile(temp / "expected.GB", c.gb2312);
    ASSERT_EQ(Start({temp / "text", out}).status, 0);
    // The reference is another run of the program, so this test shows that the forms agree with
    // each other; that the poem itself sounds right is left to the test against the bank.
    const Outcome expected = Start({temp / "expected.GB", temp / "expected.wav"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    const auto got = Samples(out), want = Samples(temp / "expected.wav");
    // Two empty results would be equal as well, so the reference must hold sound.
    EXPECT_FALSE(want.empty());
    EXPECT_TRUE(got == want) << FirstDifference(got, want);
  }
}

TEST_F(Render, TraditionalTextShowsItsSimplifiedGlyphs) {
  WriteFile(temp / "text", kTraditional);
  WriteFile(temp / "simplified.GB", Gb2312Of(kSimplified));
  // Traditional text is drawn first and its simplified form second, each in a run of its own, and
  // the two images must agree in every pixel.
  ASSERT_EQ(Start({temp / "text", out, "--ticker", temp / "got.png"}).status, 0);
  ASSERT_EQ(Start({temp / "simplified.GB", temp / "want.wav", "--ticker", temp / "want.png"}).status, 0);
  const QImage got(QString::fromStdString(temp / "got.png"));
  ASSERT_FALSE(got.isNull());
  EXPECT_EQ(got, QImage(QString::fromStdString(temp / "want.png")));
  // The glyphs are drawn: ink in the glyph rows.
  int ink = 0;
  for (int y = 9; y < 25; ++y)
    for (int x = 0; x < got.width(); ++x) ink += got.pixelColor(x, y) == QColor(Qt::black);
  // Two blank images would also be equal; this rules that out.
  EXPECT_GT(ink, 100);
}

TEST_F(Render, ReadingsOptionOrElseTheSetting) {
  // A word file of the tones 一 and 百 need, beside a copy of the program.
  const std::string program = SpeakFolder(temp / "app", true, Bank::Shipped);
  // Unit numbers are looked up in the dictionary rather than written here, so the word file stays
  // right if lines are added to it.
  const auto unit = [](const char* syllable) { return std::to_string(UnitOf(syllable)); };
  // In a T line, column n holds the unit for tone n and "-" means there is none. The first line
  // gives yi in tones 1, 2 and 4, the second bai in tone 3 only.
  WriteFile(temp / "app/speak.WRD", "SALVOREN-WORDS 1 9000\r\nT " + unit("yi1") + " " + unit("yi2") + " - " +
                                        unit("yi4") + " -\r\nT - - " + unit("bai3") + " - -\r\n");
  WriteFile(temp / "text.GB", "123");
  // 123 is read as a number, 一百二十三. Before 百, which has the third tone, 一 changes from yi1 to yi4,
  // so the program has to take the fourth column of the first T line.
  const std::vector<std::uint8_t> byWord = BankSamples({"yi4", "bai3", "er4", "shi2", "san1"});
  struct Case {
    const char* name;
    const char* setting;  // null: none
    std::vector<std::string> option;
    // Whether the digits are read as a number. If not, they are silent and the file has no
    // samples.
    bool aloud;
  } const cases[] = {
      {"default", nullptr, {}, true},
      {"setting Characters", "Characters", {}, false},
      {"option over the setting", "Characters", {"--readings", "words"}, true},
      {"option in capitals", nullptr, {"--readings", "CHARACTERS"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the setting of the case before, so that a case with a null setting really runs
    // without a profile.
    fs::remove_all(config);
    if (c.setting != nullptr) {
      fs::create_directories(config + "/salvoren-speak");
      WriteFile(config + "/salvoren-speak/speak.INI", std::string("[Salvoren]\nReadings=") + c.setting + "\n");
    }
    std::vector<std::string> args = c.option;
    args.insert(args.end(), {temp / "text.GB", out});
    const Outcome run = Start(args, program);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto got = Samples(out);
    if (c.aloud)
      EXPECT_TRUE(got == byWord) << FirstDifference(got, byWord);
    else
      EXPECT_TRUE(got.empty()) << "digits are silent by character";
  }
}

}  // namespace

namespace {

// Frames of the rendering of text into out with the speed options given.
std::uint64_t RenderedFrames(const std::string& text, const std::vector<std::string>& speed,
                             const std::string& out) {
  std::vector<std::string> args = speed;
  args.insert(args.end(), {text, out});
  // The configuration folder is the one beside out. For an out directly in the fixture's temp that
  // is the fixture's own config, so a profile written there governs these runs too.
  const Outcome run = RunProgram(kRender, args, fs::path(out).parent_path() / "config", {});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto wave = WaveFile::Open(out);
  // A file that does not open counts as 0 frames, which is why the test first asserts that the
  // normal length is above 0.
  return wave ? wave->Frames() : 0;
}

}  // namespace

// The sound at another speed: each unit stretched whole and each pause
// scaled with it, so the whole is the normal length times 100 / speed,
// within one unit; at 100 it is the normal sound, sample for sample.
TEST_F(Render, SpeedScalesTheWholeSoundAndLeavesTheNormalOneAlone) {
  const std::string text = kSamples + "/jingyesi.GB";  // 25 units and 5 pauses
  const auto bank = WaveFile::Open(kAppDir + "/speak.WAV");
  ASSERT_NE(bank, nullptr);
  const std::uint64_t unitFrames = 3200 / bank->BlockAlign();
  const std::string normal = temp / "normal.wav";
  const std::uint64_t normalFrames = RenderedFrames(text, {}, normal);
  ASSERT_GT(normalFrames, 0u);
  const std::string hundred = temp / "at100.wav";
  EXPECT_EQ(RenderedFrames(text, {"-s", "100"}, hundred), normalFrames);
  EXPECT_TRUE(Samples(normal) == Samples(hundred)) << "100 % is the sound without the option";
  // One slower and two faster speeds. If the normal sound had 90000 frames, 180000, 60000 and
  // 36000 would be expected.
  for (const int percent : {50, 150, 250}) {
    SCOPED_TRACE(percent);
    const std::string at = temp / ("at" + std::to_string(percent) + ".wav");
    const std::uint64_t frames = RenderedFrames(text, {"--speed", std::to_string(percent)}, at);
    const double expected = static_cast<double>(normalFrames) * 100 / percent;
    // Stretched units and pauses come out in whole frames and need not meet the exact quotient, so
    // the length may be off by up to one unit.
    EXPECT_LE(std::abs(static_cast<double>(frames) - expected), static_cast<double>(unitFrames));
  }

  // Without the option, speak's own setting.
  fs::create_directories(fs::path(config) / "salvoren-speak");
  // Written only now, because the runs above read the same folder and the one for normal has to
  // find no speed there.
  WriteFile(fs::path(config) / "salvoren-speak/speak.INI", "[Salvoren]\nSpeed=150\n");
  const std::string fromProfile = temp / "profile.wav";
  RenderedFrames(text, {}, fromProfile);
  // at150.wav was made with the option in the loop above, so 150 has to stay among its speeds.
  EXPECT_TRUE(Samples(fromProfile) == Samples(temp / "at150.wav"));
}
