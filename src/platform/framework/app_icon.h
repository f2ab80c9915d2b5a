// Icons from the program's resources. Private to the platform.
#pragma once

#include <QIcon>

#include "platform/win_types.h"

// Every size of the icon with that id; a null icon when there is none.
QIcon AfxLoadIcon(UINT nIDResource);
