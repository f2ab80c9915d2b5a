// CSpeakDoc: the file chosen to be read aloud. It holds no contents.
#pragma once

#include "platform/framework/document.h"

class CSpeakDoc : public CDocument {
  DECLARE_DYNCREATE(CSpeakDoc)

 public:
  BOOL OnNewDocument() override;
  // Records the path for the next Play and reports failure, so the
  // framework leaves the view and the ticker as they are.
  BOOL OnOpenDocument(const char* lpszPathName) override;
  // The document is never loaded or stored.
  void Serialize(CArchive& ar) override;
};
