// The reading loop: Play, Skip and Cancel, and the step each completion
// notice runs. There is no timer: a narration moves on only through notices.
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
  if (!OpenBank()) m_fileText.Close();
}

void CSpeakView::OnSkip() {
  if (!IsNarrating()) return;
  char byte = 0;
  while (m_fileText.Read(&byte, 1) == 1 && byte != '\n') {
  }
}

void CSpeakView::OnCancel() {
  if (IsNarrating()) m_fileText.SeekToEnd();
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
    if (m_fileText.Read(&g_szChar[0], 1) != 1) {
      EndNarration();
      return;
    }
    const auto lead = static_cast<BYTE>(g_szChar[0]);
    if (static_cast<signed char>(lead) > 0) {
      m_wChar = static_cast<std::int16_t>(lead);
      ShowSilent(9);
      continue;
    }
    if (m_fileText.Read(&g_szChar[1], 1) != 1) {
      // A lead byte with nothing after it is shown as silent; the next read
      // ends the text.
      g_szChar[1] = 0;
      m_wChar = static_cast<std::int16_t>(lead);
      ShowSilent(18);
      continue;
    }
    m_wChar = static_cast<std::int16_t>(lead | (static_cast<BYTE>(g_szChar[1]) << 8));
    const LONG n = LookupSyllable(g_szChar);
    if (n < 0) {
      ShowSilent(18);
      continue;
    }
    if (g_dwPauseStart != 0) {
      const DWORD pauseMs = PauseMsAt(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed);
      // Unsigned difference, so a pause across the tick count's wrap ends too.
      // What is left, in one sleep; again only if that one came back early.
      for (DWORD waited; (waited = GetTickCount() - g_dwPauseStart) < pauseMs;) Sleep(pauseMs - waited);
    }
    g_dwPauseStart = 0;
    if (!PlayUnit(n)) {
      // Nothing else would move the narration on.
      EndNarration();
      return;
    }
    // Painted by the loop while the syllable plays.
    ScrollWindow(-18, 0);
    return;
  }
}
