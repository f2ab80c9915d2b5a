// The reading loop: Play, Skip and Cancel, and the step each completion
// notice runs. There is no timer: a narration moves on only through notices.
#include <algorithm>

#include "app/speak_app.h"
#include "platform/system/tick_count.h"
#include "reader/reading_globals.h"
#include "reader/reading_sizes.h"
#include "reader/sound_file_name.h"
#include "reader/speak_view.h"

char g_szChar[4];
DWORD g_dwPauseStart;

namespace {

// Silent characters one step shows before it lets the message loop run
// (Skip, Cancel, repaints): a text opening with megabytes of ASCII would
// hold the window for minutes.
constexpr int kSilentPerStep = 256;

}  // namespace

void CSpeakView::OnPlay() {
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  if (IsSoundFile(app->m_szCurrentFile)) {
    PlayWholeFile(app->m_szCurrentFile);
    return;
  }
  // One narration at a time: Play during one is ignored.
  if (m_lpDict == nullptr || IsNarrating()) return;
  if (!m_fileText.Open(app->m_szCurrentFile, CFile::modeRead | CFile::typeText)) return;
  if (!OpenBank()) {
    m_fileText.Close();
    return;
  }
  m_reading.emplace(m_textSource, *m_lpDict);
}

void CSpeakView::OnSkip() {
  if (IsNarrating()) m_reading->Skip();
}

void CSpeakView::OnCancel() {
  if (IsNarrating()) m_reading->Cancel();
}

LRESULT CSpeakView::OnMCINotify(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  SpeakNext();
  return 0;
}

LRESULT CSpeakView::OnSpeakNext(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  SpeakNext();
  return 0;
}

void CSpeakView::EndNarration() {
  CloseBank();
  m_reading.reset();
  m_fileText.Close();
}

void CSpeakView::ShowSilent(int cellWidth) {
  if (g_dwPauseStart == 0) g_dwPauseStart = GetTickCount();
  ScrollWindow(-cellWidth, 0);
  UpdateWindow();
}

void CSpeakView::SpeakNext() {
  if (!IsNarrating()) return;
  for (int silent = 0;; ++silent) {
    if (silent == kSilentPerStep) {
      // The pause already begun keeps its start.
      ::PostMessage(m_hWnd, WM_SPEAKNEXT, 0, 0);
      return;
    }
    const ReadingStep step = m_reading->Next();
    if (step.kind == ReadingStep::Kind::kEnd) {
      EndNarration();
      return;
    }
    std::copy_n(step.bytes.begin(), step.length, g_szChar);
    m_wChar = step.character;
    if (step.kind == ReadingStep::Kind::kSilent) {
      ShowSilent(step.cellWidth);
      continue;
    }
    if (g_dwPauseStart != 0) {
      const DWORD pauseMs = PauseMsAt(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed);
      // Unsigned difference, so a pause across the tick count's wrap ends too.
      // What is left, in one sleep; again only if that one came back early.
      for (DWORD waited; (waited = GetTickCount() - g_dwPauseStart) < pauseMs;) Sleep(pauseMs - waited);
    }
    g_dwPauseStart = 0;
    if (!PlayUnit(step.unit)) {
      // Nothing else would move the narration on.
      EndNarration();
      return;
    }
    // Painted by the loop while the syllable plays.
    ScrollWindow(-step.cellWidth, 0);
    return;
  }
}
