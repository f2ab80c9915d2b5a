/*
 * Keeps a document's title, path and views, and passes on commands its own map does not handle to
 * its template. AddView and RemoveView change the list and the view's back pointer together. The
 * views are not owned, so the destructor only clears their pointers.
 */
#include "platform/framework/document.h"

#include <algorithm>

#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/system/module_path.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument() {
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* title) {
  m_strTitle = title;
  for (CView* view : m_views) {
    // Hidden views are skipped, so with no visible view the frame's title is not refreshed here.
    if (!view->IsWindowVisible()) continue;
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd)) frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::SetPathName(const char* path, BOOL bAddToMRU) {
  m_strPathName = path;
  // Upper-casing only ASCII letters keeps a UTF-8 file name intact.
  std::string title(FileNameOf(path));
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // "Song.mid" gives the title "SONG.MID"; an empty name keeps the old title.
  if (!title.empty()) SetTitle(title.c_str());
  if (bAddToMRU) AfxGetApp()->AddToRecentFileList(path);
}

BOOL CDocument::OnNewDocument() {
  m_strPathName.clear();
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* /*pathName*/) { return FALSE; }

void CDocument::Serialize(CArchive& /*ar*/) {}

void CDocument::AddView(CView* view) {
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  view->m_pDocument = nullptr;
}

BOOL CDocument::OnCmdMsg(UINT nID, BOOL bProbe) {
  if (CCmdTarget::OnCmdMsg(nID, bProbe)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, bProbe);
}
