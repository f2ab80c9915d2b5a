// CDialog: a modal dialog built from a dialog template.
#pragma once

#include "platform/framework/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Runs the dialog modally, owned by its parent (the main window when it
  // has none); the message loop goes on delivering posted messages
  // meanwhile. Returns the id of the button that ended it, IDCANCEL for
  // Esc and the close box, -1 when there is no such template.
  virtual int DoModal();

 protected:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
};
