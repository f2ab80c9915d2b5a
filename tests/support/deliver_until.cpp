#include "support/deliver_until.h"

#include <QApplication>
#include <QElapsedTimer>

bool DeliverUntil(const std::function<bool()>& done, const std::function<void()>& eachRound) {
  // Far beyond any wait a test means; a slow machine still gets there.
  constexpr qint64 kBoundMs = 5000;
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < kBoundMs) {
    if (eachRound) eachRound();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}
