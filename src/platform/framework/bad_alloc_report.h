// A failed allocation while the framework runs the program's code is
// reported, and the program goes on. Private to the platform.
#pragma once

#include <new>
#include <utility>

#include "platform/framework/afx_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"

// Set once a failed allocation has been reported: what was running when it
// failed is left half done, so a run with no one to answer ends there.
inline bool g_afxBadAllocReported = false;

// Calls fn; a std::bad_alloc from it becomes the box "Internal application
// error." with the stop icon instead of escaping into the toolkit.
template <class Fn>
void AfxCallReportingBadAlloc(Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
  } catch (const std::bad_alloc&) {
    g_afxBadAllocReported = true;
    AfxMessageBox(LoadString(AFX_IDP_INTERNAL_FAILURE).c_str(), MB_OK | MB_ICONSTOP);
  }
}
