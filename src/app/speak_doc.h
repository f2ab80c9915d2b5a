// CSpeakDoc: the file chosen to be read aloud. It holds no contents.
#pragma once

#include "platform/framework/document.h"

class CSpeakDoc : public CDocument {
  DECLARE_DYNCREATE(CSpeakDoc)

 public:
  BOOL OnNewDocument() override;
};
