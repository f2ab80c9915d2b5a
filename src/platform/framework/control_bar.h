// CControlBar: a bar along one edge of a frame (the toolbar, the status bar).
#pragma once

#include "platform/framework/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  ~CControlBar() override;

  UINT GetDlgCtrlID() const { return m_nID; }

  // Brings the bar up to date with its frame's route while the program is idle.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget) = 0;

 protected:
  // Creates the bar's window along the edge its style names (CBRS_TOP or
  // CBRS_BOTTOM), with a one-pixel line in the window-frame colour on the
  // side that faces the view. FALSE when the parent is no frame.
  BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  CFrameWnd* m_pFrame = nullptr;
  UINT m_nID = 0;
};
