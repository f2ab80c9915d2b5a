// A view's paint taken straight into the window's backing store, past the
// toolkit's repaint machinery. Private to the platform.
#pragma once

#include <QRegion>

struct NativeWindow;

// Moves the view's pixels in the backing store by the scroll still pending,
// copies the strip that uncovers and `painted` (view coordinates) from the
// surface, and sends the changed part to the screen. False, with nothing
// done, where the toolkit must do it: the view or its window not on the
// screen, the backing store not yet the window's size, a scaled screen.
bool AfxPaintIntoStore(NativeWindow& native, const QRegion& painted);
