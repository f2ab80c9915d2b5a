// The renderer's message loop in-process: a play completes only once the
// step that queued it has been painted, as it would while a device plays.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/headless.h"
#include "platform/framework/native_window.h"
#include "platform/media/wave_file_recorder.h"
#include "platform/system/output_file.h"
#include "platform/system/tick_count.h"
#include "reader/speak_view.h"
#include "res/resource.h"
#include "support/app_fixture.h"
#include "support/wave_writer.h"

namespace {

TEST(RenderLoop, EachPlayCompletesAfterThePaintItsStepAskedFor) {
  AppFixture f;
  f.PutFile("speak.GB", "a1 \xB0\xA1\r\na2 \xB0\xA2\r\n");
  WriteUnitBank(f.exeDir + "/speak.WAV", 2 * 3200);
  f.Start();
  CSpeakView* view = f.view();
  ASSERT_NE(view, nullptr);
  std::string error;
  const auto out = OutputFile::Open(f.temp / "out.wav", error);
  ASSERT_NE(out, nullptr) << error;
  const auto recorder =
      WaveFileRecorder::Create(out->Descriptor(), *RecordingFormatOf(f.exeDir + "/speak.WAV"),
                               SoundFileType::Wave, 1'000'000, error);
  ASSERT_NE(recorder, nullptr) << error;
  const ScopedTickSource clock(recorder.get());

  // Whether the view still had a paint pending when each notice reached it:
  // the set command's, then one for each of the four plays.
  std::vector<bool> paintPending;
  AfxWatchMessages(view, [&](UINT message) {
    if (message == MM_MCINOTIFY) paintPending.push_back(view->m_pNative->surface->HasUpdate());
  });

  WriteFile(f.temp / "text.GB", "\xB0\xA1\xB0\xA2\xB0\xA1\xB0\xA2");
  std::strcpy(f.app().m_szCurrentFile, (f.temp / "text.GB").c_str());
  view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  AfxRunMessageLoopUntil([view] { return !view->IsNarrating(); }, [] {}, ReleaseRecordedNotice);
  AfxWatchMessages(view, nullptr);

  EXPECT_EQ(paintPending, std::vector<bool>(5, false));
  EXPECT_FALSE(view->m_pNative->surface->HasUpdate()) << "the last step is painted before the loop ends";
}

}  // namespace
