#include "app/speak_doc.h"

#include <cstring>
#include <string>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "platform/system/fixed_path.h"
#include "reader/speak_view.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSpeakDoc, CDocument)

BOOL CSpeakDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  // Until a text is chosen, Play acts on the start-up sound.
  SetTitle("THANKS.WAV");
  return TRUE;
}

BOOL CSpeakDoc::OnOpenDocument(const char* lpszPathName) {
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  // Play could not be given a path that does not fit; it is refused before
  // anything records it.
  if (std::strlen(lpszPathName) >= sizeof app->m_szCurrentFile) {
    AfxMessageBox((LoadString(IDS_PATH_TOO_LONG) + lpszPathName).c_str());
    return FALSE;
  }
  // Nor could a line break go into the profile's recent-file list.
  if (std::strpbrk(lpszPathName, "\r\n") != nullptr) {
    AfxMessageBox((LoadString(IDS_PATH_LINE_BREAK) + lpszPathName).c_str());
    return FALSE;
  }
  // A paused reading would otherwise wait on, for a text no longer chosen.
  if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd)) {
    if (auto* view = dynamic_cast<CSpeakView*>(frame->GetActiveView())) view->EndPausedNarration();
  }
  SetPathName(lpszPathName);
  CopyPath(app->m_szCurrentFile, lpszPathName);
  return FALSE;
}

void CSpeakDoc::Serialize(CArchive& /*ar*/) {}
