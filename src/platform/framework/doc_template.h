// Document templates: which document, frame and view classes make up a
// document type, and the operations that create them.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex {
    windowTitle = 0,
    docName = 1,
    fileNewName = 2,
    filterName = 3,
    filterExt = 4,
    regFileTypeId = 5,
    regFileTypeName = 6  // what a file of the type is called
  };

  // The classes are remembered by name and created through the class registry.
  CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);

  // Field index of the document string (the string with the resource id).
  std::string GetDocString(DocStringIndex index) const;

  // nullptr: the new-document operation, which returns the new document.
  // Otherwise the path goes to the open document's OnOpenDocument; nothing
  // is loaded, so the result is nullptr.
  virtual CDocument* OpenDocumentFile(const char* pathName) = 0;
  // The open document whose path name is exactly pathName, or nullptr.
  virtual CDocument* FindOpenDocument(const char* pathName) const = 0;
  virtual void CloseAllDocuments() = 0;

 protected:
  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* doc);

  UINT m_nIDResource;
  std::string m_docClassName;
  std::string m_frameClassName;
  std::string m_viewClassName;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  CDocument* OpenDocumentFile(const char* pathName) override;
  CDocument* FindOpenDocument(const char* pathName) const override;
  void CloseAllDocuments() override;

  CDocument* GetDocument() const { return m_pOnlyDoc.get(); }

 private:
  CDocument* NewDocument();

  std::unique_ptr<CDocument> m_pOnlyDoc;
};
