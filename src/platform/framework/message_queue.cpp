// Posted messages travel as Qt events to one dispatcher on the GUI thread,
// which finds the window by its handle at delivery.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "platform/framework/bad_alloc_report.h"
#include "platform/framework/headless.h"
#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"
#include "platform/media/notice_poster.h"
#include "platform/system/tick_count.h"

namespace {

const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::User + 2);

struct MessageEvent : QEvent {
  MessageEvent(QEvent::Type type, HWND h, UINT m, WPARAM w, LPARAM l)
      : QEvent(type), hWnd(h), message(m), wParam(w), lParam(l) {}
  HWND hWnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages and paints posted and not yet delivered.
std::atomic<int> waiting{0};

// Paints a loop of our own delivers once the toolkit's queue is empty, in
// place of low-priority events (GUI thread only).
bool holdPaints = false;
std::vector<HWND> heldPaints;

// Paints asked for while a posted message is being delivered (GUI thread
// only): painted once it is done, in the same pass of the loop, when no
// other message waits; posted otherwise, to come after those as before.
int delivering = 0;
std::vector<HWND> paintsAfterMessage;
// Views painted meanwhile whose pixels wait to be sent.
std::vector<HWND> unsentViews;

// Calls each for what windows holds, windows emptied first so that each may
// add to it anew; the room is handed back after, so that lists filled and
// emptied with every message do not allocate with every message.
template <typename Each>
void ForEachTaken(std::vector<HWND>& windows, Each each) {
  std::vector<HWND> taken;
  taken.swap(windows);
  for (const HWND hWnd : taken) each(hWnd);
  taken.clear();
  if (windows.empty()) windows.swap(taken);
}

void DeliverPaint(HWND hWnd) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (wnd == nullptr || !wnd->m_pNative) return;
  wnd->m_pNative->paintPosted = false;
  if (wnd->m_pNative->surface && wnd->m_pNative->surface->HasUpdate()) AfxCallWndProc(wnd, WM_PAINT, 0, 0);
}

// Counted only while it is on its way: a post that fails for want of memory
// must not leave a message waiting that never comes, which would keep a
// loop delivering until nothing waits spinning for ever.
void PostCounted(QObject* d, MessageEvent* event, Qt::EventPriority priority) {
  ++waiting;
  try {
    QCoreApplication::postEvent(d, event, priority);
  } catch (...) {
    --waiting;
    throw;
  }
}

void PostPaint(QObject* d, HWND hWnd) {
  PostCounted(d, new MessageEvent(kPaintRequest, hWnd, WM_PAINT, 0, 0), Qt::LowEventPriority);
}

void PostPaintsAfterMessage(QObject* d) {
  // One at a time: a post that fails leaves the rest still asked for.
  while (!paintsAfterMessage.empty()) {
    PostPaint(d, paintsAfterMessage.front());
    paintsAfterMessage.erase(paintsAfterMessage.begin());
  }
}

class Dispatcher final : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kPostedMessage && e->type() != kPaintRequest) return QObject::event(e);
    const auto* m = static_cast<MessageEvent*>(e);
    --waiting;
    if (e->type() == kPaintRequest) {
      DeliverPaint(m->hWnd);
      return true;
    }
    Deliver(m->hWnd, m->message, m->wParam, m->lParam);
    return true;
  }

  void Deliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY) NoteMciNotifyDelivered();
    AfxCallReportingBadAlloc([&] {
      ++delivering;
      if (CWnd* wnd = CWnd::FromHandle(hWnd)) AfxCallWndProc(wnd, message, wParam, lParam);
      --delivering;
      if (waiting.load() > 0) {
        PostPaintsAfterMessage(this);
      } else {
        ForEachTaken(paintsAfterMessage, DeliverPaint);
      }
      AfxSendUnsent();
    });
  }
};

std::atomic<Dispatcher*> dispatcher{nullptr};

}  // namespace

void AfxInitMessageQueue() {
  if (dispatcher.load() != nullptr) return;
  auto* d = new Dispatcher;
  dispatcher.store(d);
  // A loop run within a message's delivery (a box's) paints as it goes, as
  // the loop would paints posted.
  const auto post = [d] {
    AfxCallReportingBadAlloc([d] {
      PostPaintsAfterMessage(d);
      AfxSendUnsent();
    });
  };
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, d, post);
    QObject::connect(loop, &QAbstractEventDispatcher::awake, d, post);
  }
  // What a step showed before it waits out a pause is seen during the pause.
  SetBeforeSleep([] {
    const QCoreApplication* toolkit = QCoreApplication::instance();
    if (toolkit != nullptr && QThread::currentThread() == toolkit->thread()) AfxSendUnsent();
  });
}

bool AfxMaySendLater(HWND hWnd) {
  if (delivering == 0) return false;
  if (std::ranges::find(unsentViews, hWnd) == unsentViews.end()) unsentViews.push_back(hWnd);
  return true;
}

void AfxSendUnsent() {
  ForEachTaken(unsentViews, [](HWND hWnd) {
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (wnd != nullptr && wnd->m_pNative && wnd->m_pNative->widget && !wnd->m_pNative->unsent.isEmpty())
      AfxShowOnScreen(*wnd->m_pNative, QRect());
  });
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Dispatcher* d = dispatcher.load();
  if (d == nullptr || hWnd == nullptr) return FALSE;
  PostCounted(d, new MessageEvent(kPostedMessage, hWnd, message, wParam, lParam), Qt::NormalEventPriority);
  return TRUE;
}

BOOL AfxDeliverOrPost(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Dispatcher* d = dispatcher.load();
  if (d == nullptr || hWnd == nullptr || waiting.load() > 0) return PostMessage(hWnd, message, wParam, lParam);
  d->Deliver(hWnd, message, wParam, lParam);
  return TRUE;
}

void AfxRequestPaint(HWND hWnd) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  Dispatcher* d = dispatcher.load();
  if (wnd == nullptr || !wnd->m_pNative || wnd->m_pNative->paintPosted || d == nullptr) return;
  if (holdPaints) {
    heldPaints.push_back(hWnd);
    ++waiting;
  } else if (delivering > 0) {
    paintsAfterMessage.push_back(hWnd);
  } else {
    PostPaint(d, hWnd);
  }
  wnd->m_pNative->paintPosted = true;
}

void AfxHoldPaints(bool hold) { holdPaints = hold; }

void AfxDeliverHeldPaints() {
  // A paint may ask for another; that one waits for the next round.
  ForEachTaken(heldPaints, [](HWND hWnd) {
    --waiting;
    DeliverPaint(hWnd);
  });
}

bool AfxMessagesWaiting() { return waiting.load() > 0; }

namespace {

const CWnd* watched = nullptr;
std::function<void(UINT)> watch;

}  // namespace

void AfxWatchMessages(const CWnd* wnd, std::function<void(UINT message)> onMessage) {
  watched = onMessage ? wnd : nullptr;
  watch = std::move(onMessage);
}

LRESULT AfxCallWndProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wnd == watched) watch(message);
  LRESULT result = 0;
  AfxCallReportingBadAlloc([&] { result = wnd->WindowProc(message, wParam, lParam); });
  return result;
}
