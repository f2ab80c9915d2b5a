// CAboutDlg: the About box, dialog 100.
#pragma once

#include "platform/framework/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
