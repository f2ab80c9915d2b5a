#include "frame/main_frame.h"

#include "platform/framework/afx_ids.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetWindowPos(nullptr, 0, 0, 600, 132, SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}
