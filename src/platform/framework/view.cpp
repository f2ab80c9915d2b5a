/*
 * Builds a view's window as a bordered pane of its frame, paints it through OnDraw and offers the
 * document the commands the view leaves.
 */
#include "platform/framework/view.h"

#include <QFrame>
#include <QVBoxLayout>

#include "platform/framework/document.h"
#include "platform/framework/frame_widget.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/view_widget.h"
#include "platform/gdi/sys_colours.h"
#include "platform/gdi/to_qcolor.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

BOOL CView::Create(CFrameWnd* parent, UINT /*nID*/) {
  auto* frameWidget = dynamic_cast<FrameWidget*>(parent->m_pNative->widget.data());
  if (frameWidget == nullptr) return FALSE;
  // The pane sits inside a one-pixel border; the view's client area is inside it.
  auto* border = new QFrame(frameWidget);
  border->setFrameShape(QFrame::Box);
  border->setLineWidth(1);
  auto* layout = new QVBoxLayout(border);
  layout->setContentsMargins(1, 1, 1, 1);
  // Attach comes before the ViewWidget because it makes m_hWnd, by which the widget later finds
  // this view's surface.
  Attach(std::make_unique<NativeWindow>(border));
  auto* client = new ViewWidget(m_hWnd, border);
  layout->addWidget(client);
  m_pNative->surface = std::make_unique<Surface>(client->size(), ToQColor(GetSysColor(COLOR_WINDOW)));
  // From here the window's operations act on the inner client widget, not on the border around it.
  m_pNative->widget = client;
  frameWidget->SetViewPane(border);
  return TRUE;
}

void CView::OnInitialUpdate() { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, BOOL bProbe) {
  if (CWnd::OnCmdMsg(nID, bProbe)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, bProbe);
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

// DestroyWindow ends here, so a view must come from new and must not be touched once its window is
// destroyed.
void CView::PostNcDestroy() { delete this; }
