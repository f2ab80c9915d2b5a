// CView: a window that shows a document, the client pane of a frame.
#pragma once

#include "platform/framework/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  // Creates the view's window as a child pane of the frame.
  BOOL Create(CFrameWnd* parent, UINT nID);

  // The set-up the framework sends once the frame, document and view exist.
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC) = 0;

  BOOL OnCmdMsg(UINT nID, BOOL bProbe) override;

  CDocument* m_pDocument = nullptr;

 protected:
  void OnPaint();
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};
