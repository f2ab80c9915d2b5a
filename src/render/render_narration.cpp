#include "render/render_narration.h"

#include <csignal>
#include <cstdint>
#include <cstdio>

#include "app/speak_app.h"
#include "frame/main_frame.h"
#include "platform/framework/headless.h"
#include "platform/media/wave_file_recorder.h"
#include "platform/system/progress_bar.h"
#include "platform/system/utf8.h"
#include "reader/speak_view.h"
#include "res/resource.h"

namespace {

// The character the view is about to paint, as the terminal shows it.
std::string CharacterShown(std::int16_t wChar) {
  if (wChar == 0) return {};
  const auto word = static_cast<WORD>(wChar);
  if (word < 0x80) return std::string(1, static_cast<char>(word));
  // A lead byte alone, at the end of the text, stands for nothing.
  if (word < 0x100) return kUtf8Replacement;
  return Gb2312PairToUtf8(static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8));
}

}  // namespace

CSpeakView* StartHidden(CSpeakApp& app, const std::string& exePath) {
  AfxWinInit(&app, exePath);
  app.m_nCmdShow = SW_HIDE;
  app.InitInstance();
  app.m_pRecentFileList.reset();
  auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  if (frame == nullptr) return nullptr;
  AfxLayOutHidden(frame);
  return dynamic_cast<CSpeakView*>(frame->GetActiveView());
}

void Narrate(CSpeakView* view) {
  ProgressBar progress(view->m_fileText.GetLength());
  AfxRunMessageLoopUntil(
      [view] { return !view->IsNarrating(); },
      [&] {
        if (view->IsNarrating()) progress.Show(view->m_fileText.Seek(0, CFile::current));
      },
      ReleaseRecordedNotice);
  progress.Finish();
}

void ReadAloud(CSpeakView* view, const std::vector<std::string>* names) {
  AfxWatchMessages(view, [view, names](UINT message) {
    if (message != WM_PAINT) return;
    std::string shown = CharacterShown(view->m_wChar);
    const LONG unit = view->m_lUnitShown;
    if (names != nullptr && !shown.empty() && unit >= 0 && static_cast<std::size_t>(unit) < names->size())
      shown += " " + (*names)[static_cast<std::size_t>(unit)] + " ";
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
  });
  // Once a run: one Ctrl-C cancels whichever reading it comes in.
  static const bool signalWatched = (AfxPostCommandOnSignal(SIGINT, view, ID_SPEAK_CANCEL), true);
  (void)signalWatched;
  AfxRunMessageLoopUntil([view] { return !view->IsNarrating(); }, [] {});
  AfxWatchMessages(view, nullptr);
}
