// CWnd: a window of the program, known to the rest of the system by its
// handle. Messages reach it through its message map.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/cmd_target.h"

struct NativeWindow;  // the toolkit side of a window, private to the platform

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The live window with that handle, or nullptr (GUI thread only).
  static CWnd* FromHandle(HWND hWnd);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  void SetWindowText(const char* text);
  std::string GetWindowText() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void BringWindowToTop();

  // Marks the whole client area for repainting.
  void Invalidate(BOOL bErase = TRUE);
  // Moves the client area's pixels and its pending update region together;
  // the strip uncovered becomes part of the update region, to be erased.
  void ScrollWindow(int xAmount, int yAmount, const RECT* scrollRect = nullptr,
                    const RECT* clipRect = nullptr);
  // Paints a pending update region at once and puts it on the screen.
  void UpdateWindow();

  int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

  virtual BOOL DestroyWindow();

  // Delivers a message to the handlers of this window; a message without
  // one is dropped (0).
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
  std::unique_ptr<NativeWindow> m_pNative;

 protected:
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // Called when the window is gone; windows the framework owns delete themselves here.
  virtual void PostNcDestroy() {}

  // Gives this object a handle and a toolkit window.
  void Attach(std::unique_ptr<NativeWindow> native);
};

// Posts a message to a window's queue. Safe from any thread; a message for
// a window that is gone by delivery is dropped.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Ends the message loop.
void AfxPostQuitMessage(int exitCode);
