#include "platform/framework/loop_lending.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <functional>
#include <utility>
#include <vector>

#include "platform/framework/bad_alloc_report.h"
#include "platform/framework/native_window.h"
#include "platform/media/lent_loop.h"

namespace {

struct RungNotice {
  HWND window;
  WPARAM code;
  LPARAM deviceId;
};

// The loop's thread's own: notice threads post as ever.
thread_local bool serving = false;
thread_local std::vector<RungNotice> keptNotices;
// The watch being served: deleted only once that is done, for a notice it
// delivers may close the output that owns it.
thread_local const QSocketNotifier* running = nullptr;

void Serve(const QSocketNotifier* notifier, const std::function<void()>& ready) {
  const QSocketNotifier* outer = std::exchange(running, notifier);
  serving = true;
  AfxCallReportingBadAlloc(ready);
  serving = false;
  std::vector<RungNotice> rung;
  rung.swap(keptNotices);
  // In order, each delivered only if nothing posted meanwhile waits before it.
  for (const RungNotice& notice : rung) {
    AfxCallReportingBadAlloc([&] { AfxDeliverOrPost(notice.window, MM_MCINOTIFY, notice.code, notice.deviceId); });
  }
  running = outer;
}

}  // namespace

bool AfxKeepRungNotice(HWND window, WPARAM code, LPARAM deviceId) {
  if (!serving) return false;
  keptNotices.push_back({window, code, deviceId});
  return true;
}

void AfxLendLoopToMedia() {
  SetLoopWatcher([](int descriptor, LoopWatchFor what, std::function<void()> ready) -> std::function<void()> {
    const QCoreApplication* toolkit = QCoreApplication::instance();
    if (toolkit == nullptr || QThread::currentThread() != toolkit->thread()) return {};
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(descriptor),
                                         what == LoopWatchFor::Reading ? QSocketNotifier::Read : QSocketNotifier::Write);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, ready = std::move(ready)] { Serve(notifier, ready); });
    return [notifier] {
      if (notifier != running) {
        delete notifier;
        return;
      }
      // Its descriptor is closed next.
      notifier->setEnabled(false);
      notifier->deleteLater();
    };
  });
}
