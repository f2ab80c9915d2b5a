/*
 * Creates a document with its frame and view from class names looked up in the class registry.
 * NewDocument builds the document, then the frame, whose create context carries the view class,
 * and takes ownership only once OnNewDocument has succeeded. CSingleDocTemplate holds at most one
 * document, and a path to open goes to that one.
 */
#include "platform/framework/doc_template.h"

#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "platform/framework/win_app.h"

namespace {

// Null when the name is not registered or no object of type T comes of it; an object of another
// type is deleted here. The caller owns the result.
template <class T>
T* CreateByName(const std::string& className) {
  const CRuntimeClass* record = CRuntimeClass::FromName(className);
  CObject* object = record != nullptr ? record->CreateObject() : nullptr;
  auto* typed = dynamic_cast<T*>(object);
  if (typed == nullptr) delete object;
  return typed;
}

}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource),
      m_docClassName(docClass->m_lpszClassName),
      m_frameClassName(frameClass->m_lpszClassName),
      m_viewClassName(viewClass->m_lpszClassName) {}

std::string CDocTemplate::GetDocString(DocStringIndex index) const {
  return ExtractSubString(LoadString(m_nIDResource), index);
}

CDocument* CDocTemplate::CreateNewDocument() {
  CDocument* doc = CreateByName<CDocument>(m_docClassName);
  if (doc != nullptr) doc->m_pDocTemplate = this;
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc) {
  CFrameWnd* frame = CreateByName<CFrameWnd>(m_frameClassName);
  if (frame == nullptr) return nullptr;
  CCreateContext context{CRuntimeClass::FromName(m_viewClassName), doc};
  // Checked before LoadFrame, while the frame still has to be deleted here.
  if (context.m_pNewViewClass == nullptr) {
    delete frame;
    return nullptr;
  }
  // A frame whose creation fails has deleted itself.
  return frame->LoadFrame(m_nIDResource, &context) ? frame : nullptr;
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pathName) {
  if (pathName == nullptr) return NewDocument();
  // Documents here load nothing: OnOpenDocument records what it needs and
  // reports failure, so the document stays the one that was open.
  if (m_pOnlyDoc) m_pOnlyDoc->OnOpenDocument(pathName);
  return nullptr;
}

CDocument* CSingleDocTemplate::FindOpenDocument(const char* pathName) const {
  return m_pOnlyDoc && m_pOnlyDoc->GetPathName() == pathName ? m_pOnlyDoc.get() : nullptr;
}

// A failure on the way leaves m_pOnlyDoc as it was, and the half-made document goes with the local
// pointer.
CDocument* CSingleDocTemplate::NewDocument() {
  std::unique_ptr<CDocument> doc(CreateNewDocument());
  CFrameWnd* frame = doc != nullptr ? CreateNewFrame(doc.get()) : nullptr;
  if (frame == nullptr) {
    AfxMessageBox(LoadString(AFX_IDP_FAILED_TO_CREATE_DOC).c_str());
    return nullptr;
  }
  doc->SetTitle(GetDocString(docName).c_str());
  if (!doc->OnNewDocument()) {
    // The frame goes first, while the document it was created with still exists.
    frame->DestroyWindow();
    return nullptr;
  }
  // Deletes the document held before, whose destructor detaches its views.
  m_pOnlyDoc = std::move(doc);
  CWinApp* app = AfxGetApp();
  if (app->m_pMainWnd == nullptr) app->m_pMainWnd = frame;
  // The move has emptied doc, hence the document is reached through m_pOnlyDoc.
  frame->InitialUpdateFrame(m_pOnlyDoc.get(), TRUE);
  return m_pOnlyDoc.get();
}

void CSingleDocTemplate::CloseAllDocuments() { m_pOnlyDoc.reset(); }
