#include "platform/system/x11_lock_keys.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <optional>
// Xlib comes after the toolkit: its macros (None, Bool, KeyPress...) would
// break the toolkit's headers.
#include <X11/XKBlib.h>

#include "platform/system/key_state.h"

namespace {

// The status bar asks each time the message loop goes idle, dozens of times
// a second while a text is read, and every answer would be a round trip to
// the X server. XKB says when an indicator changes, in whatever window the
// key was pressed: one answer stands until it does, and the event itself
// wakes the message loop, whose going idle updates the status bar.

// Looked up once for each application (the look-up costs more than the
// answer it leads to), forgotten when the application goes.
Display* X11Display() {
  static Display* display = nullptr;
  static bool looked = false;
  if (!looked && qGuiApp != nullptr) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    display = x11 != nullptr ? x11->display() : nullptr;
    looked = true;
    QObject::connect(qGuiApp, &QObject::destroyed, [] {
      display = nullptr;
      looked = false;
    });
  }
  return display;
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
  bool known = false;
} g_answer;

class IndicatorChanges final : public QAbstractNativeEventFilter {
 public:
  explicit IndicatorChanges(int eventBase) : eventBase_(eventBase) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    // An XKB event: its type, then XKB's own kind of event.
    const auto* bytes = static_cast<const std::uint8_t*>(message);
    if ((bytes[0] & 0x7F) == eventBase_ && bytes[1] == XkbIndicatorStateNotify) g_answer.known = false;
    return false;
  }

 private:
  const int eventBase_;
};

// Asks XKB, once, to tell about indicator changes; false if it will not.
bool WatchIndicators(Display* display) {
  static const bool watching = [display] {
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) return false;
    if (!XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask))
      return false;
    // Lives as long as the program.
    static IndicatorChanges* const filter = new IndicatorChanges(eventBase);
    qGuiApp->installNativeEventFilter(filter);
    return true;
  }();
  return watching;
}

}  // namespace

bool X11LockKeyOn(int nVirtKey) {
  const int key = nVirtKey == VK_CAPITAL ? 0 : nVirtKey == VK_NUMLOCK ? 1 : nVirtKey == VK_SCROLL ? 2 : -1;
  Display* display = X11Display();
  if (key < 0 || display == nullptr) return false;
  const std::optional<int> index = IndicatorIndex(display, key);
  if (!index) return false;
  if (!g_answer.known) {
    unsigned state = 0;
    const bool answered = XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success;
    g_answer = {answered ? state : 0u, answered && WatchIndicators(display)};
  }
  return (g_answer.state >> *index & 1u) != 0;
}
