// CMainFrame: the program's only top-level window.
#pragma once

#include "platform/framework/frame_wnd.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tool_bar.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;

  DECLARE_MESSAGE_MAP()
};
