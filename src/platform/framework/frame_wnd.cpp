/*
 * Runs a frame window from creation to its own deletion. LoadFrame builds the widget with its
 * menu, keys and icon, then sends WM_CREATE, whose handler creates the view from the class named
 * in the context and joins it to the document. InitialUpdateFrame then sets up the view, shows the
 * window and puts the document's title in the caption. Commands are offered to the active view,
 * the frame and the application, in that order, and the first to accept ends the search.
 */
#include "platform/framework/frame_wnd.h"

#include <algorithm>

#include "platform/framework/afx_ids.h"
#include "platform/framework/app_icon.h"
#include "platform/framework/bad_alloc_report.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_accelerators.h"
#include "platform/framework/frame_menu.h"
#include "platform/framework/frame_widget.h"
#include "platform/framework/native_window.h"
#include "platform/framework/resources.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/system/help_viewer.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // DestroyWindow clears the pointer, so this acts only for a frame deleted without it.
  if (m_pViewActive != nullptr) m_pViewActive->DestroyWindow();
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
  m_strTitle = ExtractSubString(LoadString(nIDResource), 0);
  auto native = std::make_unique<NativeWindow>(nullptr);
  Attach(std::move(native));
  // Attach comes first, because the widget keeps m_hWnd and looks its frame up by it.
  auto* widget = new FrameWidget(m_hWnd);
  m_pNative->widget = m_pNative->outer = widget;
  SetWindowText(m_strTitle.c_str());
  const AfxAcceleratorTable* keys = FindAcceleratorResource(nIDResource);
  if (const AfxMenu* menu = FindMenuResource(nIDResource)) BuildMenuBar(widget->menuBar(), *menu, keys, m_hWnd);
  if (keys != nullptr) InstallAccelerators(widget, *keys, m_hWnd);
  // What a desktop shows of a window's own icon; the larger sizes are
  // installed with the menu entry.
  widget->setWindowIcon(AfxLoadIcon(nIDResource, {16, 24, 32, 48, 64}));
  CREATESTRUCT cs{pContext};
  // OnCreate answers -1 when the view could not be made. DestroyWindow then deletes this object,
  // so a caller must not touch the frame after FALSE.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext) {
  // A frame without a view class is valid: it is created with no view.
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr ? TRUE : FALSE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(object);
  if (view == nullptr) {
    // The object may be of a class that is no view; the cast then gives null, but the object still
    // has to be freed.
    delete object;
    return nullptr;
  }
  if (!view->Create(this, nID)) {
    delete view;
    return nullptr;
  }
  // The view joins the document only once its window exists, so a view that failed is never in the
  // document's list.
  if (pContext->m_pCurrentDoc != nullptr) pContext->m_pCurrentDoc->AddView(view);
  m_pViewActive = view;
  return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible) {
  // A failed allocation in the set-up is reported, and start-up goes on.
  if (m_pViewActive != nullptr) AfxCallReportingBadAlloc([this] { m_pViewActive->OnInitialUpdate(); });
  if (bMakeVisible) ActivateFrame();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  CWinApp* app = AfxGetApp();
  // An argument of -1 leaves the choice to this method. The main window first takes the
  // application's start-up state; later calls find -1 there and fall through to restore or show.
  if (nCmdShow == -1 && app != nullptr && app->m_pMainWnd == this) {
    nCmdShow = app->m_nCmdShow;
    app->m_nCmdShow = -1;  // the start-up show state is used once
  }
  if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  BringWindowToTop();
}

// Keeps what stands before the first '-', less one space, and adds the new title: "Reader - a.txt"
// with "b.txt" gives "Reader - b.txt". Without a '-' the whole caption is the base, so "Reader"
// gives the same result.
std::string ComposeFrameCaption(const std::string& current, const std::string& docTitle) {
  std::string base = current.substr(0, current.find('-'));
  if (base.size() < current.size() && !base.empty() && base.back() == ' ') base.pop_back();
  return base + " - " + docTitle;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
  if (!bAddToTitle || doc == nullptr) return;
  const std::string caption = ComposeFrameCaption(GetWindowText(), doc->GetTitle());
  // An unchanged caption is not set again.
  if (caption != GetWindowText()) SetWindowText(caption.c_str());
}

BOOL CFrameWnd::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  // Null before LoadFrame has made the widget, and again once the widget is gone.
  auto* widget = m_pNative ? dynamic_cast<FrameWidget*>(m_pNative->widget.data()) : nullptr;
  if (widget == nullptr) return FALSE;
  return CheckMenuCommand(widget->menuBar(), nIDCheckItem, (nCheck & MF_CHECKED) != 0) ? TRUE : FALSE;
}

void CFrameWnd::DragAcceptFiles(BOOL bAccept) {
  if (m_pNative && m_pNative->widget) m_pNative->widget->setAcceptDrops(bAccept != FALSE);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& paths) {
  CWinApp* app = AfxGetApp();
  if (paths.empty() || app == nullptr) return;
  ActivateFrame();
  // One document is shown at a time, so only the first path is opened.
  app->OpenDocumentFile(paths.front().c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, BOOL bProbe) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, bProbe)) return TRUE;
  if (CWnd::OnCmdMsg(nID, bProbe)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, bProbe);
}

void CFrameWnd::SetMessageText(const char* text) {
  // Without a status bar the text is dropped.
  if (CStatusBar* bar = GetMessageBar()) bar->SetPaneText(0, text);
}

// A command's string holds its prompt, then its short text after a line feed.
void CFrameWnd::SetMessageText(UINT nID) { SetMessageText(ExtractSubString(LoadString(nID), 0).c_str()); }

CStatusBar* CFrameWnd::GetMessageBar() const {
  return dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags) {
  if (nFlags == MF_MENUCLOSED) {
    SetMessageText(AFX_IDS_IDLEMESSAGE);
  } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) != 0) {
    SetMessageText("");
  } else {
    SetMessageText(nItemID);
  }
}

void CFrameWnd::AddControlBar(CControlBar* bar) { m_listControlBars.push_back(bar); }

// The list holds plain pointers and deletes none, so a bar must be removed before it goes, or the
// next idle update would call a dead object.
void CFrameWnd::RemoveControlBar(CControlBar* bar) { std::erase(m_listControlBars, bar); }

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  const auto it = std::find_if(m_listControlBars.begin(), m_listControlBars.end(),
                               [nID](const CControlBar* bar) { return bar->GetDlgCtrlID() == nID; });
  return it != m_listControlBars.end() ? *it : nullptr;
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* bar : m_listControlBars) bar->OnUpdateCmdUI(this);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

BOOL CFrameWnd::DestroyWindow() {
  if (m_pViewActive != nullptr) {
    CView* view = m_pViewActive;
    // Cleared before the view goes, so that a command or title update arriving during its
    // destruction does not reach it, and the destructor does not destroy it again.
    m_pViewActive = nullptr;
    view->DestroyWindow();
  }
  CWinApp* app = AfxGetApp();
  // Worked out now and kept in locals, since no member may be read after CWnd::DestroyWindow.
  const bool wasMain = app != nullptr && app->m_pMainWnd == this;
  // The program's help goes with its main window.
  if (wasMain) WinHelp(m_hWnd, app->m_pszHelpFilePath, HELP_QUIT, 0);
  const BOOL destroyed = CWnd::DestroyWindow();  // this object is gone from here on
  if (wasMain) app->OnMainWindowDestroyed();
  return destroyed;
}

// The frame deletes itself with its window, so it must be made with new and have no other owner.
void CFrameWnd::PostNcDestroy() { delete this; }
