// What a device context draws into. Private to the platform.
#pragma once

#include <QRegion>

#include "platform/gdi/dc.h"

class CBitmap;
class Surface;

struct CDC::DrawState {
  Surface* surface = nullptr;  // a window's context; nullptr: nothing to draw into
  QRegion clip;
  bool memory = false;        // a memory context, made by CreateCompatibleDC
  CBitmap* bitmap = nullptr;  // what a memory context holds
};
