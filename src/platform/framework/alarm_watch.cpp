#include "platform/framework/alarm_watch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <functional>
#include <utility>
#include <vector>

#include "platform/framework/bad_alloc_report.h"
#include "platform/framework/native_window.h"
#include "platform/media/notice_alarm.h"

namespace {

struct RungNotice {
  HWND window;
  WPARAM code;
  LPARAM deviceId;
};

// The loop's thread's own: notice threads post as ever.
thread_local bool ringing = false;
thread_local std::vector<RungNotice> rungNotices;
// The watch whose ring is running: deleted only once the ring is done, for
// a notice it delivers may close the output that owns it.
thread_local const QSocketNotifier* running = nullptr;

void Ring(const QSocketNotifier* notifier, const std::function<void()>& readable) {
  const QSocketNotifier* outer = std::exchange(running, notifier);
  ringing = true;
  AfxCallReportingBadAlloc(readable);
  ringing = false;
  std::vector<RungNotice> rung;
  rung.swap(rungNotices);
  // In order, each delivered only if nothing posted meanwhile waits before it.
  for (const RungNotice& notice : rung) {
    AfxCallReportingBadAlloc([&] { AfxDeliverOrPost(notice.window, MM_MCINOTIFY, notice.code, notice.deviceId); });
  }
  running = outer;
}

}  // namespace

bool AfxKeepRungNotice(HWND window, WPARAM code, LPARAM deviceId) {
  if (!ringing) return false;
  rungNotices.push_back({window, code, deviceId});
  return true;
}

void AfxLendLoopToAlarms() {
  SetAlarmWatcher([](int descriptor, std::function<void()> readable) -> std::function<void()> {
    const QCoreApplication* toolkit = QCoreApplication::instance();
    if (toolkit == nullptr || QThread::currentThread() != toolkit->thread()) return {};
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(descriptor), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, readable = std::move(readable)] { Ring(notifier, readable); });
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
