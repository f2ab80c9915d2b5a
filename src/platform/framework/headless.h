// Running the program with no display: Qt's offscreen platform, windows laid
// out at their size but never shown, the message loop run to a condition.
#pragma once

#include <functional>

#include "platform/win_types.h"

class CWnd;

// Chooses the offscreen platform, makes the toolkit (with argv0 alone: the
// caller reads its own command line) and runs body; the program's main
// window is closed before the toolkit goes. Returns body's result; once a
// failed allocation has been reported, the process ends there with it
// instead, the toolkit left standing.
int AfxHeadlessMain(char* argv0, const std::function<int()>& body);

// Lays a hidden window out at its size and leaves it hidden, so its views
// have their real client areas.
void AfxLayOutHidden(CWnd* wnd);

// Nobody will look at wnd's client area again, not even to save it: its
// paints still come when they are due, but scroll, draw and keep nothing.
void AfxLookAway(CWnd* wnd);

// Runs the message loop until done() holds, or a failed allocation has been
// reported (see AfxBadAllocReported), calling afterPass after each
// round of messages; then delivers what is still posted, paints included.
// Only when nothing else is waiting does it call whenIdle (a recorder
// completing a play, say), which answers whether it did anything; when
// not, the loop sleeps until the next event.
void AfxRunMessageLoopUntil(const std::function<bool()>& done, const std::function<void()>& afterPass,
                            const std::function<bool()>& whenIdle = nullptr);

// Calls watch with each message wnd is about to handle, sent or posted;
// an empty watch ends the watching.
void AfxWatchMessages(const CWnd* wnd, std::function<void(UINT message)> watch);

// The first signal (such as SIGINT) delivered from now on posts WM_COMMAND
// id to wnd, as if the user had chosen the command; a second one takes the
// signal's own action. AfxSignalArrived tells whether the first has come.
void AfxPostCommandOnSignal(int signal, CWnd* wnd, UINT id);
bool AfxSignalArrived();

// Whether the program ran out of memory in this run: a std::bad_alloc was
// reported ("Internal application error.") and what it broke off will not
// go on by itself.
bool AfxBadAllocReported();
