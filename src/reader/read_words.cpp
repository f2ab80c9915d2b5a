// Read Clipboard, and words dropped on the window: read as a file is, from
// a private copy.
#include <string>

#include "app/speak_app.h"
#include "platform/framework/clipboard.h"
#include "platform/framework/document.h"
#include "platform/system/fixed_path.h"
#include "reader/speak_view.h"
#include "reader/text_copy.h"
#include "res/resource.h"

void CSpeakView::OnReadClipboard() {
  const std::string text = GetClipboardText();
  if (text.empty()) {
    ShowMessage(LoadString(IDS_CLIPBOARD_NO_TEXT));
    return;
  }
  ReadWords(text);
}

void CSpeakView::ReadWords(const std::string& utf8) {
  std::string error;
  // Create failing and WriteTextCopy failing both leave copy null, so the one test below reports
  // either, with the reason taken from error.
  auto copy = PrivateTempFile::Create(error);
  if (copy && !WriteTextCopy(*copy, utf8, error)) copy.reset();
  if (!copy) {
    ShowMessage(LoadString(IDS_TEXT_NOT_COPIED) + error);
    return;
  }
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  if (!CopyPath(app->m_szCurrentFile, copy->Path())) return;
  // OnPlay resumes a paused narration and ignores the call during a running one, so the old one
  // must end first. That also closes m_fileText before the copy it may be reading is replaced.
  if (IsNarrating()) EndNarration();
  m_pWordsCopy = std::move(copy);
  if (CDocument* doc = GetDocument()) doc->SetTitle(LoadString(IDS_CLIPBOARD).c_str());
  OnPlay();
}
