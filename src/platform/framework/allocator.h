// The framework's allocator for large buffers: it throws std::bad_alloc
// instead of returning null, and the framework reports that around the
// message being handled.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

BYTE* AfxAllocBytes(std::size_t size);
void AfxFreeBytes(BYTE* block);
