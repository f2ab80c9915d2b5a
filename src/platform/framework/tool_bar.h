// CToolBar: a row of command buttons with images from one bitmap.
#pragma once

#include <memory>

#include "platform/framework/afx_ids.h"
#include "platform/framework/control_bar.h"

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

 public:
  CToolBar();
  ~CToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT nID = AFX_IDW_TOOLBAR);
  // The bitmap holds the button images side by side, 16 x 15 pixels each;
  // they are read and drawn in the system's button colours here, once.
  BOOL LoadBitmap(UINT nIDResource);
  // One slot per id; ID_SEPARATOR makes a gap. The buttons take the
  // bitmap's images in slot order.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

  // Each button is enabled while someone on the route handles its command.
  void OnUpdateCmdUI(CFrameWnd* pTarget) override;

 private:
  struct ButtonImageList;                        // toolkit side
  std::unique_ptr<ButtonImageList> m_pImages;  // from LoadBitmap
};
