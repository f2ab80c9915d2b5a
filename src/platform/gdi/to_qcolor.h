// A COLORREF in the toolkit's terms. Private to the platform.
#pragma once

#include <QColor>

#include "platform/win_types.h"

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
