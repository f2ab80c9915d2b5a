// The toolkit side of a CWnd. Private to the platform.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/gdi/surface.h"
#include "platform/win_types.h"

struct NativeWindow {
  explicit NativeWindow(QWidget* w) : widget(w), outer(w) {}
  ~NativeWindow() {
    if (outer) outer->deleteLater();
  }

  QPointer<QWidget> widget;          // whose area is the client area
  QPointer<QWidget> outer;           // the window's outermost widget, deleted with it
  std::unique_ptr<Surface> surface;  // views only: the client-area pixels
  bool paintPosted = false;          // a low-priority paint is queued
  // How far a shown view's surface has scrolled since the screen last
  // followed: the screen follows with the paint that comes next, so both
  // reach the X server together.
  QPoint scrollPending;
  // The view's pixels were moved straight in the backing store since the
  // toolkit last painted it: whatever it had waiting to be painted there
  // has moved from under its marks.
  bool storeScrolled = false;
  // Painted on the surface while a posted message runs and not yet sent to
  // the screen: a step that shows several cells sends them in one round.
  QRegion unsent;
};

class CWnd;

// The top-level widget that owns a dialog or box for wnd: wnd's window, or
// the main window's when wnd is null; nullptr when there is none.
QWidget* AfxOwnerWidget(const CWnd* wnd);

// Runs a message through the window's handlers, reporting a failed
// allocation instead of letting it escape into the toolkit.
LRESULT AfxCallWndProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves what the toolkit shows of a view by the scroll still pending;
// outside what waits to be painted it then shows the surface again.
void AfxFollowScroll(NativeWindow& native);

// Queues a paint for when the loop has nothing else to do.
void AfxRequestPaint(HWND hWnd);

// Sends what was painted on a view's surface to the screen: `painted`, the
// part still unsent and the scroll pending.
void AfxShowOnScreen(NativeWindow& native, const QRect& painted);

// Whether a paint ending now may leave its pixels unsent for a moment: while
// a posted message runs, until it is done, the thread is about to sleep or
// the loop goes on (AfxSendUnsent).
bool AfxMaySendLater(HWND hWnd);
void AfxSendUnsent();

// While held, paints are queued for AfxDeliverHeldPaints, which a loop of
// our own calls once the toolkit's queue is empty, instead of being posted
// to the toolkit: the renderer scrolls at every character, and an event
// posted for each would cost more than the paint itself.
void AfxHoldPaints(bool hold);
void AfxDeliverHeldPaints();

// Sets up the queue posted messages arrive through; call once the
// QApplication exists.
void AfxInitMessageQueue();

// Whether a posted message or paint has yet to be delivered.
bool AfxMessagesWaiting();
// On the GUI thread between messages: delivers the message at once, as the
// loop would deliver it posted, when nothing posted waits before it; else
// posts it after those.
BOOL AfxDeliverOrPost(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
