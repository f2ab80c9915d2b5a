// A short text read aloud through SDL's disk driver, paced in real time: the
// written stream holds the units in order, joined with nothing between, and
// one 300 ms pause where the text has a silent character.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "frame/main_frame.h"
#include "reader/speak_view.h"
#include "res/resource.h"
#include "support/app_fixture.h"
#include "support/wave_writer.h"

namespace {

struct SampleRun {
  BYTE value;
  std::size_t start;
  std::size_t length;
};

std::vector<SampleRun> RunsOf(const std::vector<BYTE>& stream) {
  std::vector<SampleRun> runs;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (runs.empty() || runs.back().value != stream[i]) runs.push_back({stream[i], i, 0});
    ++runs.back().length;
  }
  return runs;
}

TEST(DiskNarration, UnitsJoinAndThePauseLastsItsTime) {
  const std::string streamFile = std::filesystem::absolute("disk_narration_stream.raw").string();
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", streamFile.c_str(), 1);
  ::unsetenv("SDL_DISKAUDIODELAY");

  AppFixture f;
  f.PutFile("speak.GB", "a1 \xB0\xA1\r\na2 \xB0\xA2\r\na3 \xB0\xA3\r\n");
  f.PutFile("song16.fon", std::string(87 * 3008, '\0'));
  WriteUnitBank(f.exeDir + "/speak.WAV", 3 * 3200);
  f.Start();
  f.PutFile("text.GB", "\xB0\xA1\xB0\xA2\xA1\xA3\xB0\xA3");  // units 0, 1, a silent stop, unit 2
  std::strcpy(f.app().m_szCurrentFile, (f.exeDir + "/text.GB").c_str());
  CSpeakView* view = f.view();
  view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  QElapsedTimer timer;
  timer.start();
  while (view->IsNarrating() && timer.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_EQ(view->m_fileText.m_hFile, CFile::hFileNull) << "the narration ended";
  f.frame()->DestroyWindow();  // closes the device, so the stream is complete

  std::ifstream in(streamFile, std::ios::binary);
  const std::vector<BYTE> stream{std::istreambuf_iterator<char>(in), {}};
  std::vector<SampleRun> runs = RunsOf(stream);
  // Drop the silence before the first unit and after the last.
  while (!runs.empty() && runs.front().value == 0x80) runs.erase(runs.begin());
  while (!runs.empty() && runs.back().value == 0x80) runs.pop_back();

  ASSERT_EQ(runs.size(), 4u) << "unit 0, unit 1, the pause, unit 2";
  EXPECT_EQ(runs[0].value, 0x90);
  EXPECT_EQ(runs[1].value, 0x91);
  EXPECT_EQ(runs[1].start, runs[0].start + runs[0].length) << "0 bytes between units 0 and 1";
  EXPECT_EQ(runs[2].value, 0x80);
  EXPECT_EQ(runs[3].value, 0x92);
  for (const std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(runs[i].length, 3200u) << "run " << i << " is a whole unit";
  const double pauseMs = runs[2].length * 1000.0 / 11025;
  std::cout << "pause: " << runs[2].length << " bytes = " << pauseMs << " ms\n";
  RecordProperty("pause_bytes", static_cast<int>(runs[2].length));
  // The pause is timed from the notice, which comes a buffer or two before
  // the unit's last sample; the output lets the next unit wait out that lead,
  // so the silence heard lasts the pause to within one device buffer.
  const double bufferMs = 256 * 1000.0 / 11025;
  EXPECT_NEAR(pauseMs, 300.0, bufferMs);
}

}  // namespace
