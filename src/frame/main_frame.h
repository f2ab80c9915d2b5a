// CMainFrame: the program's only top-level window.
#pragma once

#include <string>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tool_bar.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  // A dropped selection is read as the clipboard is.
  void OnDropText(const std::string& utf8) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;

  DECLARE_MESSAGE_MAP()
};
