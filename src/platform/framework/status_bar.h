// CStatusBar: the message pane and the indicator panes along the bottom.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/afx_ids.h"
#include "platform/framework/control_bar.h"

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT nID = AFX_IDW_STATUS_BAR);
  // ID_SEPARATOR first makes the message pane; every other id is an
  // indicator as wide as its string. FALSE when a string is missing.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  // The index of the pane with that id, or -1.
  int CommandToIndex(UINT nIDFind) const;
  BOOL SetPaneText(int nIndex, const char* text);
  std::string GetPaneText(int nIndex) const;

  // The lock-key indicators show their text while their key is on.
  void OnUpdateCmdUI(CFrameWnd* pTarget) override;

 private:
  struct Pane;  // its id and its label, toolkit side
  // Pane nIndex while the bar's widget lives, or nullptr.
  const Pane* PaneAt(int nIndex) const;

  std::vector<Pane> m_panes;
};
