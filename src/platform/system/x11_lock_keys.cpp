#include "platform/system/x11_lock_keys.h"

#include <QGuiApplication>
// Xlib comes after the toolkit: its macros (None, Bool, KeyPress...) would
// break the toolkit's headers.
#include <X11/XKBlib.h>

#include "platform/system/key_state.h"

bool X11LockKeyOn(int nVirtKey) {
  const char* name = nVirtKey == VK_CAPITAL   ? "Caps Lock"
                     : nVirtKey == VK_NUMLOCK ? "Num Lock"
                     : nVirtKey == VK_SCROLL  ? "Scroll Lock"
                                              : nullptr;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (name == nullptr || display == nullptr) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, XInternAtom(display, name, False), nullptr, &on, nullptr, nullptr))
    return false;
  return on != False;
}
