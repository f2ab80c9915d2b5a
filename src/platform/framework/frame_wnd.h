// CFrameWnd: a top-level window with a caption and a client pane (the view).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/wnd.h"

class CControlBar;
class CDocument;
class CStatusBar;
class CView;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams;  // the CCreateContext
};
using LPCREATESTRUCT = CREATESTRUCT*;

// OnMenuSelect's flags when the menu has closed.
inline constexpr UINT MF_MENUCLOSED = 0xFFFF;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the window from resource nIDResource (its caption is field 0 of
  // that string) and, through WM_CREATE, its client view. FALSE on failure.
  virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);

  CView* GetActiveView() const { return m_pViewActive; }

  // Sends the views their initial update, shows the frame and sets its caption.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // The caption rule: the current caption up to its first '-' (and the blank
  // before it), " - ", the document's title.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  BOOL OnCmdMsg(UINT nID, BOOL bProbe) override;
  BOOL DestroyWindow() override;

  // The message pane of the status bar: a text, or the string with that id
  // up to its first line feed (a command's prompt; AFX_IDS_IDLEMESSAGE for
  // "Ready").
  void SetMessageText(const char* text);
  void SetMessageText(UINT nID);
  CStatusBar* GetMessageBar() const;

  // A menu item was highlighted (nItemID with no flags), or a separator or
  // popup title (MF_SEPARATOR, MF_POPUP: a blank pane), or the menu closed
  // (MF_MENUCLOSED: "Ready").
  void OnMenuSelect(UINT nItemID, UINT nFlags);

  // Once accepted, what is dropped on the window: of files, the first opens
  // as File Open opens one; a text (a selection) goes to OnDropText.
  void DragAcceptFiles(BOOL bAccept = TRUE);
  virtual void OnDropFiles(const std::vector<std::string>& paths);
  virtual void OnDropText(const std::string& /*utf8*/) {}

  // Checks (MF_CHECKED) or unchecks (MF_UNCHECKED) the menu items of a
  // command; FALSE when the menu has no such item.
  BOOL CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  CControlBar* GetControlBar(UINT nID) const;
  // Runs whenever the message loop is about to wait.
  void OnIdleUpdateCmdUI();

  std::string m_strTitle;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnClose();
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CView* CreateView(CCreateContext* pContext, UINT nID);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  CView* m_pViewActive = nullptr;
  std::vector<CControlBar*> m_listControlBars;
};

// The caption the frame shows for a document title.
std::string ComposeFrameCaption(const std::string& current, const std::string& docTitle);
