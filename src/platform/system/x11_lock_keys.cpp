#include "platform/system/x11_lock_keys.h"

#include <QGuiApplication>
#include <chrono>
#include <optional>
// Xlib comes after the toolkit: its macros (None, Bool, KeyPress...) would
// break the toolkit's headers.
#include <X11/XKBlib.h>

#include "platform/system/key_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// The status bar asks each time the message loop goes idle, dozens of times
// a second while a text is read, and every answer is a round trip to the X
// server: one answer for all the indicators stands for this long (the frame
// looks again every 200 ms in any case).
constexpr auto kAnswerStandsFor = std::chrono::milliseconds(100);

Display* X11Display() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

// The indicator's bit in XKB's indicator state, looked up once.
std::optional<int> IndicatorIndex(Display* display, int key) {
  static constexpr const char* kNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
  static std::optional<int> indices[3];
  static bool looked[3] = {};
  if (!looked[key]) {
    int index = 0;
    if (XkbGetNamedIndicator(display, XInternAtom(display, kNames[key], False), &index, nullptr, nullptr, nullptr))
      indices[key] = index;
    looked[key] = true;
  }
  return indices[key];
}

// The GUI thread's alone.
struct {
  unsigned state = 0;
  Clock::time_point at;
  bool known = false;
} g_answer;

}  // namespace

bool X11LockKeyOn(int nVirtKey) {
  const int key = nVirtKey == VK_CAPITAL ? 0 : nVirtKey == VK_NUMLOCK ? 1 : nVirtKey == VK_SCROLL ? 2 : -1;
  Display* display = X11Display();
  if (key < 0 || display == nullptr) return false;
  const std::optional<int> index = IndicatorIndex(display, key);
  if (!index) return false;
  const Clock::time_point now = Clock::now();
  if (!g_answer.known || now - g_answer.at >= kAnswerStandsFor) {
    unsigned state = 0;
    g_answer = {XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success ? state : 0u, now, true};
  }
  return (g_answer.state >> *index & 1u) != 0;
}
