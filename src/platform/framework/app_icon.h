// Icons from the program's resources. Private to the platform.
#pragma once

#include <QIcon>
#include <initializer_list>

#include "platform/win_types.h"

// The icon with that id at the sizes given (square, in pixels) that it has,
// each decoded only if asked for; every size it has when it has none of
// them. A null icon when there is no such icon.
QIcon AfxLoadIcon(UINT nIDResource, std::initializer_list<int> sides);
