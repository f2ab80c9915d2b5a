// The program's resources: data tables the framework builds from (the
// program's res/ folder defines them).
#pragma once

#include <span>
#include <string>

#include "platform/win_types.h"

struct AfxStringEntry {
  UINT id;
  const char* text;
};

struct AfxResources {
  std::span<const AfxStringEntry> strings;
};

// The application object hands the framework its resources.
void AfxSetResources(const AfxResources* resources);

// The string with that id, or empty when there is none.
std::string LoadString(UINT id);

// Field n of a string whose fields are separated by line feeds.
std::string ExtractSubString(const std::string& full, int n);
