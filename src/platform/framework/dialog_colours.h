// The colours every dialog and message box of the program is painted in.
// Private to the platform.
#pragma once

#include <QPalette>

#include "platform/win_types.h"

void AfxSetDialogColours(COLORREF background, COLORREF text);
// Applies them to a dialog about to be shown (nothing when never set).
void AfxApplyDialogColours(QWidget* dialog);
