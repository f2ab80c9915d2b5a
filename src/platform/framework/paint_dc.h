// Painting a window: the device context a paint handler draws through.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/win_types.h"

class CWnd;

struct PAINTSTRUCT {
  RECT rcPaint;
  BOOL fErase;
};

// Begins painting a window at construction (the pending region is handed
// over, erased where marked) and ends it at destruction (the pixels go to
// the screen).
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};
