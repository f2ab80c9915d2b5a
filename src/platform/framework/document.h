// CDocument: what a frame and its view show. It owns no window.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  // Stores the title and rebuilds the caption of a visible view's frame.
  virtual void SetTitle(const char* title);
  const std::string& GetPathName() const { return m_strPathName; }
  // Records the path, takes its file title as the title and adds it to the
  // recent-file list.
  virtual void SetPathName(const char* path, BOOL bAddToMRU = TRUE);

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const char* pathName);
  virtual void Serialize(CArchive& ar);

  void AddView(CView* view);
  void RemoveView(CView* view);

  BOOL OnCmdMsg(UINT nID, BOOL bProbe) override;

  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  std::string m_strTitle;
  std::string m_strPathName;

 private:
  std::vector<CView*> m_views;
};
