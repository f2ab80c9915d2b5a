/*
 * Builds the main window: creation sizes the frame, then adds the toolbar and the status bar,
 * giving up with -1 at the first step that fails. Text dropped on the frame goes to the active
 * view to be read.
 */
#include "frame/main_frame.h"

#include "reader/speak_view.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The toolbar's seven slots; the buttons take the bitmap's images in order.
const UINT buttons[] = {
    ID_FILE_OPEN,
    ID_SEPARATOR,
    ID_SPEAK_PLAY,
    ID_SPEAK_SKIP,
    ID_SPEAK_CANCEL,
    ID_SEPARATOR,
    ID_APP_ABOUT,
};

const UINT indicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_SPEED,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // SWP_NOMOVE leaves the two zeros unused: only the size changes, to 600 by 132.
  SetWindowPos(nullptr, 0, 0, 600, 132, SWP_NOMOVE | SWP_NOZORDER);

  if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
      !m_wndToolBar.SetButtons(buttons, sizeof(buttons) / sizeof(UINT)))
    return -1;

  if (!m_wndStatusBar.Create(this) ||
      !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT)))
    return -1;

  DragAcceptFiles();
  return 0;
}

void CMainFrame::OnDropText(const std::string& utf8) {
  // With no active view, or one of another class, the cast gives null and the drop is ignored.
  if (auto* view = dynamic_cast<CSpeakView*>(GetActiveView())) view->ReadWords(utf8);
}
