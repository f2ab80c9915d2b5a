// Watches a rectangle of the X screen and says when it first showed the
// picture it settles on: how long a window takes from start to first full
// paint. Prints "ready" once it has the empty picture, then, when the
// rectangle has stood still for settle-ms after changing, the monotonic
// times (seconds) of its first change, of the first sight of the final
// picture and of the first top-level window mapped (the window shown; 0
// if none was seen).
//
// Usage: first_paint X Y WIDTH HEIGHT SETTLE-MS TIMEOUT-MS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

std::string Grab(Display* display, int x, int y, int width, int height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::string pixels(image->data, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height));
  XDestroyImage(image);
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT SETTLE-MS TIMEOUT-MS\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  const auto settle = std::chrono::milliseconds(std::atoi(argv[5]));
  const auto timeout = std::chrono::milliseconds(std::atoi(argv[6]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  // Top-level windows are the root's children: their mapping is reported here.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const std::string empty = Grab(display, x, y, width, height);
  std::printf("ready\n");
  std::fflush(stdout);

  // Every distinct picture seen, with the time it was first seen.
  std::vector<std::pair<Clock::time_point, std::string>> seen;
  std::string last = empty;
  Clock::time_point lastChange{};
  Clock::time_point shown{};
  const Clock::time_point start = Clock::now();
  while (Clock::now() - start < timeout) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect && shown == Clock::time_point{})
        shown = Clock::now();
    }
    std::string now = Grab(display, x, y, width, height);
    const Clock::time_point at = Clock::now();
    if (now != last) {
      seen.emplace_back(at, now);
      last = std::move(now);
      lastChange = at;
    } else if (!seen.empty() && at - lastChange > settle) {
      for (const auto& [when, picture] : seen) {
        if (picture == last) {
          std::printf("%.6f %.6f %.6f\n", Seconds(seen.front().first), Seconds(when),
                      shown == Clock::time_point{} ? 0.0 : Seconds(shown));
          break;
        }
      }
      XCloseDisplay(display);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::fprintf(stderr, "the rectangle did not settle\n");
  XCloseDisplay(display);
  return 1;
}
