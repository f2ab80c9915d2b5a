// Copying paths into the program's fixed arrays: a path that does not fit
// is refused, never cut.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/win_types.h"

template <std::size_t N>
BOOL CopyPath(char (&dest)[N], std::string_view path) {
  if (path.size() >= N || path.find('\0') != std::string_view::npos) return FALSE;
  std::memcpy(dest, path.data(), path.size());
  dest[path.size()] = '\0';
  return TRUE;
}
