// What the frame shows of the reading: the message pane, the speed's pane
// and the check marks of Pause and Read by Word.
#include <cstdio>
#include <string>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/status_bar.h"
#include "platform/media/mmsystem.h"
#include "reader/speak_view.h"
#include "res/resource.h"

namespace {

// Null when there is no main window or it is not a CFrameWnd; the methods below then show nothing.
CFrameWnd* MainFrame() { return dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd); }

}  // namespace

void CSpeakView::ShowMessage(const std::string& text) {
  if (CFrameWnd* frame = MainFrame()) frame->SetMessageText(text.c_str());
}

// Leaving the pause puts the idle prompt in the message pane, over whatever stood there, so a
// caller with a message of its own must show it after this call.
void CSpeakView::ShowPaused(BOOL bPaused) {
  CFrameWnd* frame = MainFrame();
  if (frame == nullptr) return;
  frame->CheckMenuItem(ID_SPEAK_PAUSE, bPaused ? MF_CHECKED : MF_UNCHECKED);
  frame->SetMessageText(bPaused ? IDS_PAUSED : AFX_IDS_IDLEMESSAGE);
}

void CSpeakView::ShowReadByWord() {
  if (CFrameWnd* frame = MainFrame())
    frame->CheckMenuItem(ID_SPEAK_BY_WORD, static_cast<CSpeakApp*>(AfxGetApp())->m_bReadByWord ? MF_CHECKED : MF_UNCHECKED);
}

void CSpeakView::ShowSpeed() {
  CFrameWnd* frame = MainFrame();
  CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
  // Stays -1 without a status bar as well as for a bar that lacks the pane, so one test covers
  // both.
  const int pane = bar != nullptr ? bar->CommandToIndex(ID_INDICATOR_SPEED) : -1;
  if (pane < 0) return;
  const int speed = static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed;
  char text[64] = "";
  // The string resource is the format and must take exactly one int. The result is cut to 63
  // characters and a terminator.
  if (speed != kNormalSpeed) std::snprintf(text, sizeof text, LoadString(IDS_SPEED).c_str(), speed);
  bar->SetPaneText(pane, text);
}
