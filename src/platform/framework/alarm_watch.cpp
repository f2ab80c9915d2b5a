#include "platform/framework/alarm_watch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <functional>
#include <utility>

#include "platform/framework/bad_alloc_report.h"
#include "platform/media/notice_alarm.h"

void AfxLendLoopToAlarms() {
  SetAlarmWatcher([](int descriptor, std::function<void()> readable) -> std::function<void()> {
    const QCoreApplication* toolkit = QCoreApplication::instance();
    if (toolkit == nullptr || QThread::currentThread() != toolkit->thread()) return {};
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(descriptor), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [readable = std::move(readable)] { AfxCallReportingBadAlloc(readable); });
    return [notifier] { delete notifier; };
  });
}
