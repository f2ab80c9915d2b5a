/*
 * Ties a bar to its frame on two levels: CreateBar adds the new widget to the frame's widget and
 * the bar itself to the CFrameWnd, and the destructor takes the bar out of the latter.
 */
#include "platform/framework/control_bar.h"

#include "platform/framework/afx_ids.h"
#include "platform/framework/control_bar_widget.h"
#include "platform/framework/frame_widget.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar() {
  // Null when CreateBar failed or never ran.
  if (m_pFrame != nullptr) m_pFrame->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  auto* frameWidget = frame != nullptr && frame->m_pNative
                          ? dynamic_cast<FrameWidget*>(frame->m_pNative->outer.data())
                          : nullptr;
  if (frameWidget == nullptr) return FALSE;
  // A style that names neither edge goes to the top.
  const bool top = (dwStyle & CBRS_BOTTOM) == 0;
  auto* bar = new ControlBarWidget(top, frameWidget);
  Attach(std::make_unique<NativeWindow>(bar));
  frameWidget->AddControlBar(bar, top ? FrameWidget::Edge::Top : FrameWidget::Edge::Bottom);
  bar->setVisible((dwStyle & WS_VISIBLE) != 0);
  m_pFrame = frame;
  m_nID = nID;
  frame->AddControlBar(this);
  return TRUE;
}
