// What a device context draws into. Private to the platform.
#pragma once

#include <QRegion>

#include "platform/gdi/dc.h"

class Surface;

struct CDC::DrawState {
  Surface* surface = nullptr;  // nullptr: nothing to draw into
  QRegion clip;
};
