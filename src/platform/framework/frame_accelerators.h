// A frame's accelerator keys. Private to the platform.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/framework/resources.h"
#include "platform/win_types.h"

// Each key of table sends its command to the frame while window is the
// active window and the command is enabled on the route.
void InstallAccelerators(QWidget* window, const AfxAcceleratorTable& table, HWND frame);

// The key of command id in table as the desktop writes it; empty if none.
QString AcceleratorText(const AfxAcceleratorTable* table, UINT id);
