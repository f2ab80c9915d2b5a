#include "render/render_narration.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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
  // A failed allocation may have broken off the toolkit's own work half
  // done: nothing more is asked of it.
  if (frame == nullptr || AfxBadAllocReported()) return nullptr;
  AfxLayOutHidden(frame);
  return dynamic_cast<CSpeakView*>(frame->GetActiveView());
}

void Narrate(CSpeakView* view, bool quiet) {
  // Each glyph is read afresh at each paint: tens of thousands of reads of a
  // font of a few hundred kilobytes.
  view->m_fileFont.ReadWhole();
  ProgressBar progress(view->m_fileText.GetLength(), !quiet);
  AfxRunMessageLoopUntil(
      [view] { return !view->IsNarrating(); },
      [&] {
        if (view->IsNarrating()) progress.Show(view->m_fileText.Seek(0, CFile::current));
      },
      ReleaseRecordedNotice);
  progress.Finish();
}

namespace {

// The characters printed as they are shown: a line ends in \n whatever the
// file ends its lines with, and so does the whole.
class PrintedText {
 public:
  // name: the syllable heard for the character, printed after it; empty
  // for none.
  void Show(std::int16_t character, const std::string& name) {
    std::string shown = CharacterShown(character);
    const bool lineFeedAfterReturn = shown == "\n" && last_ == '\r';
    if (shown == "\r") shown = "\n";
    if (!shown.empty() && !name.empty()) shown += " " + name + " ";
    last_ = shown.empty() ? last_ : character == '\r' ? '\r' : shown.back();
    if (!lineFeedAfterReturn) Print(shown);
  }

  // Why the printed characters did not all reach standard output, if they
  // did not.
  std::string Finish() {
    if (last_ != 0 && last_ != '\n' && last_ != '\r') Print("\n");
    return failure_;
  }

 private:
  void Print(const std::string& text) {
    if (text.empty()) return;
    errno = 0;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written && failure_.empty()) failure_ = std::strerror(errno != 0 ? errno : EIO);
  }

  char last_ = 0;  // the last character shown, 0 before the first
  std::string failure_;
};

}  // namespace

std::string ReadAloud(CSpeakView* view, bool quiet, const std::vector<std::string>* names) {
  PrintedText printed;
  AfxWatchMessages(view, [view, quiet, names, &printed](UINT message) {
    if (quiet || message != WM_PAINT) return;
    const LONG unit = view->m_lUnitShown;
    const bool named = names != nullptr && unit >= 0 && static_cast<std::size_t>(unit) < names->size();
    printed.Show(view->m_wChar, named ? (*names)[static_cast<std::size_t>(unit)] : std::string());
  });
  // Once a run: one Ctrl-C cancels whichever reading it comes in.
  static const bool signalWatched = (AfxPostCommandOnSignal(SIGINT, view, ID_SPEAK_CANCEL), true);
  (void)signalWatched;
  AfxRunMessageLoopUntil([view] { return !view->IsNarrating(); }, [] {});
  AfxWatchMessages(view, nullptr);
  return printed.Finish();
}
