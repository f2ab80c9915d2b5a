#include "platform/framework/headless.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/framework/bad_alloc_report.h"
#include "platform/framework/deferred_style_icons.h"
#include "platform/framework/native_window.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

namespace {

// The offscreen platform warns about desktop services a headless run never
// uses; only the toolkit's real failures reach standard error.
void ReportToolkitFailures(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// fontconfig (2.14) crashes when an allocation fails while it reads its
// configuration. Address space is kept free for it from the start and let
// go just before the font database is loaded, so that a low limit fails
// anywhere else, where the failure is reported.
class FontConfigurationRoom {
 public:
  FontConfigurationRoom() : room_(::mmap(nullptr, kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
    if (room_ == MAP_FAILED) throw std::bad_alloc();
  }
  ~FontConfigurationRoom() { ::munmap(room_, kBytes); }
  FontConfigurationRoom(const FontConfigurationRoom&) = delete;
  FontConfigurationRoom& operator=(const FontConfigurationRoom&) = delete;

 private:
  static constexpr std::size_t kBytes = 8 << 20;  // several times what the configuration takes
  void* room_;
};

}  // namespace

int AfxHeadlessMain(char* argv0, const std::function<int()>& body) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's own event loop wakes itself once per round of posted messages,
  // where glib's writes to its eventfd at every post, and a narration posts
  // several messages for each character.
  ::setenv("QT_NO_GLIB", "1", 1);
  qInstallMessageHandler(ReportToolkitFailures);
  std::optional<FontConfigurationRoom> room(std::in_place);
  int argc = 1;
  char* argv[] = {argv0, nullptr};
  QApplication toolkit(argc, argv);
  room.reset();
  QFontDatabase::families();
  // The hidden frame's menu bar would otherwise load every image plugin.
  InstallDeferredIconStyle();
  const int result = body();
  // What a failed allocation broke off, the toolkit's own objects among
  // them, may be half made: taking them down could crash.
  if (g_afxBadAllocReported) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd != nullptr)
    app->m_pMainWnd->DestroyWindow();
  return result;
}

void AfxLayOutHidden(CWnd* wnd) {
  if (!wnd->m_pNative || !wnd->m_pNative->outer) return;
  QWidget* window = wnd->m_pNative->outer->window();
  // A hidden widget's layout waits for its first show.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->show();
  window->hide();
}

void AfxLookAway(CWnd* wnd) {
  if (wnd->m_pNative && wnd->m_pNative->surface) wnd->m_pNative->surface->LookAway();
}

namespace {

// Also what the messages delivered post meanwhile: a paint comes after the
// step that asked for it, once no message is waiting.
void DeliverAllWaiting() {
  do {
    QCoreApplication::sendPostedEvents();
    AfxDeliverHeldPaints();
  } while (AfxMessagesWaiting());
}

struct HeldPaints {
  HeldPaints() { AfxHoldPaints(true); }
  ~HeldPaints() { AfxHoldPaints(false); }
};

}  // namespace

void AfxRunMessageLoopUntil(const std::function<bool()>& done, const std::function<void()>& afterPass,
                            const std::function<bool()>& whenIdle) {
  const HeldPaints held;
  const auto over = [&] { return done() || g_afxBadAllocReported; };
  while (!over()) {
    DeliverAllWaiting();
    afterPass();
    if (over()) break;
    if (!whenIdle || !whenIdle()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  DeliverAllWaiting();
}

namespace {

// A signal handler may only write to a pipe; the GUI thread reads it.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalArrived = 0;

extern "C" void NoteSignal(int signal) {
  signalArrived = 1;
  const auto byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void AfxPostCommandOnSignal(int signal, CWnd* wnd, UINT id) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  // A signal the caller ignores (a background job's SIGINT) stays ignored.
  if (current.sa_handler == SIG_IGN) return;
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Goes with the toolkit.
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  const HWND target = wnd->m_hWnd;
  QObject::connect(notifier, &QSocketNotifier::activated, [target, id] {
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
    }
    PostMessage(target, WM_COMMAND, id, 0);
  });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  // The second one is the user insisting.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

bool AfxSignalArrived() { return signalArrived != 0; }

bool AfxBadAllocReported() { return g_afxBadAllocReported; }
