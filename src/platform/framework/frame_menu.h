// The menu bar of a frame, built from a menu resource. Private to the platform.
#pragma once

#include <QMenuBar>

#include "platform/framework/resources.h"
#include "platform/win_types.h"

// Fills bar with the popups of menu, each item's accelerator key in keys
// (may be null) shown beside it. Choosing an item sends its command to
// the frame; highlighting one, opening and closing a popup go to the
// frame's OnMenuSelect; before a popup opens, its items are enabled by the
// route and the recent-file entries are rebuilt.
void BuildMenuBar(QMenuBar* bar, const AfxMenu& menu, const AfxAcceleratorTable* keys, HWND frame);

// Shows a check mark beside every item of command id, or none; false when
// the menu has no such item.
bool CheckMenuCommand(QMenuBar* bar, UINT id, bool checked);
