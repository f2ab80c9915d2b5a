// Device contexts: what painting draws through.
#pragma once

#include <memory>

#include "platform/win_types.h"

class CWnd;

struct PAINTSTRUCT {
  RECT rcPaint;
  BOOL fErase;
};

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  struct DrawState;  // private to the platform

 protected:
  std::unique_ptr<DrawState> m_pState;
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
