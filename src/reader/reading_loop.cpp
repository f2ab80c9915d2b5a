// The reading loop: Play, Skip, Cancel and Pause, and the step each completion
// notice runs. There is no timer: a narration moves on only through notices.
#include <algorithm>
#include <string>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/resources.h"
#include "platform/media/mmsystem.h"
#include "platform/system/tick_count.h"
#include "reader/reading_globals.h"
#include "reader/reading_sizes.h"
#include "reader/sound_file_name.h"
#include "reader/speak_view.h"
#include "res/resource.h"

char g_szChar[4];
DWORD g_dwPauseStart;

namespace {

// Silent characters one step shows before it lets the message loop run
// (Skip, Cancel, repaints): a text opening with megabytes of ASCII would
// hold the window for minutes.
constexpr int kSilentPerStep = 256;

}  // namespace

void CSpeakView::OnPlay() {
  if (m_bPaused) {
    Resume();
    return;
  }
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  if (IsSoundFile(app->m_szCurrentFile)) {
    PlayWholeFile(app->m_szCurrentFile);
    return;
  }
  // One narration at a time: Play during one is ignored.
  if (m_lpDict == nullptr || IsNarrating()) return;
  m_bBankEndedEarly = FALSE;
  std::string failure;
  if (!m_fileText.Open(app->m_szCurrentFile, CFile::modeRead | CFile::typeText, &failure)) {
    // Deleted, a folder, a device: the pane says so rather than nothing.
    ShowMessage(AfxFormatString2(IDS_CANNOT_OPEN_TEXT, app->m_szCurrentFile, failure));
    return;
  }
  // Told before the bank opens, so that "No sound output", which is more
  // urgent, is what the message pane keeps when both are true.
  const WordFile* words = nullptr;
  if (app->m_bReadByWord) {
    if (LoadWords())
      words = &*m_words;
    else
      ::PostMessage(m_hWnd, WM_WORDFILENOTICE, 0, 0);
  }
  if (!OpenBank()) {
    m_fileText.Close();
    return;
  }
  m_reading.emplace(m_textSource, *m_lpDict, words);
}

void CSpeakView::OnSkip() {
  if (IsNarrating()) m_reading->Skip();
}

void CSpeakView::OnCancel() {
  if (!IsNarrating()) return;
  m_reading->Cancel();
  // The held step is the end.
  if (m_bPaused) Resume();
}

void CSpeakView::OnPause() {
  if (!IsNarrating()) {
    OnPlay();
  } else if (m_bPaused) {
    Resume();
  } else {
    m_bPaused = TRUE;
    ShowPaused(TRUE);
  }
}

void CSpeakView::Resume() {
  m_bPaused = FALSE;
  ShowPaused(FALSE);
  if (!m_bStepHeld) return;  // the syllable is still being heard: its notice goes on
  m_bStepHeld = FALSE;
  // The pending pause is waited out as far as it had not been.
  if (m_bPauseHeld) g_dwPauseStart = GetTickCount() - m_dwPauseWaited;
  SpeakNext();
}

void CSpeakView::EndPausedNarration() {
  if (m_bPaused) EndNarration();
}

LRESULT CSpeakView::OnMCINotify(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  SpeakNext();
  return 0;
}

LRESULT CSpeakView::OnSpeakNext(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  SpeakNext();
  return 0;
}

LRESULT CSpeakView::OnWordFileNotice(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd))
    frame->SetMessageText(IDS_NO_WORD_FILE);
  return 0;
}

void CSpeakView::EndNarration() {
  if (m_bPaused) ShowPaused(FALSE);
  m_bPaused = m_bStepHeld = FALSE;
  CloseBank();
  m_reading.reset();
  m_fileText.Close();
}

void CSpeakView::ShowSilent(int cellWidth, bool beginsPause) {
  if (beginsPause && g_dwPauseStart == 0) g_dwPauseStart = GetTickCount();
  ScrollWindow(-cellWidth, 0);
  UpdateWindow();
}

void CSpeakView::SpeakNext() {
  if (!IsNarrating()) return;
  if (m_bPaused) {
    m_bStepHeld = TRUE;
    // The clock runs on while paused; the pause keeps only what was waited.
    m_bPauseHeld = g_dwPauseStart != 0;
    if (m_bPauseHeld) m_dwPauseWaited = GetTickCount() - g_dwPauseStart;
    return;
  }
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
    // A syllable with no cell of its own (百 of 123) leaves the character
    // still to be painted alone.
    if (step.cellWidth != 0) {
      std::copy_n(step.bytes.begin(), step.length, g_szChar);
      m_wChar = step.character;
      m_lUnitShown = step.kind == ReadingStep::Kind::kSpoken ? step.unit : -1;
    }
    if (step.kind == ReadingStep::Kind::kSilent) {
      ShowSilent(step.cellWidth, step.beginsPause);
      continue;
    }
    if (g_dwPauseStart != 0) {
      const DWORD pauseMs = PauseMsAt(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed);
      // Unsigned difference, so a pause across the tick count's wrap ends too.
      // What is left, in one sleep; again only if that one came back early.
      for (DWORD waited; (waited = GetTickCount() - g_dwPauseStart) < pauseMs;) Sleep(pauseMs - waited);
    }
    g_dwPauseStart = 0;
    if (const MCIERROR error = PlayUnit(step.unit); error != 0) {
      // Nothing else would move the narration on.
      EndNarration();
      if (error == MCIERR_FILE_READ) {
        m_bBankEndedEarly = TRUE;
        ShowMessage(AfxFormatString1(IDS_BANK_ENDED_EARLY, static_cast<CSpeakApp*>(AfxGetApp())->m_szBankPath));
      }
      return;
    }
    // Painted by the loop while the syllable plays.
    if (step.cellWidth != 0) ScrollWindow(-step.cellWidth, 0);
    return;
  }
}
