#include "platform/framework/resources.h"

namespace {

const AfxResources* currentResources = nullptr;

template <class Entry>
const Entry* FindById(std::span<const Entry> table, UINT id) {
  for (const Entry& entry : table)
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace

void AfxSetResources(const AfxResources* resources) { currentResources = resources; }

std::string LoadString(UINT id) {
  if (currentResources == nullptr) return {};
  const AfxStringEntry* entry = FindById(currentResources->strings, id);
  return entry != nullptr ? entry->text : std::string();
}

std::string ExtractSubString(const std::string& full, int n) {
  std::size_t start = 0;
  for (; n > 0; --n) {
    start = full.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return full.substr(start, full.find('\n', start) - start);
}

const AfxMenu* FindMenuResource(UINT id) {
  return currentResources != nullptr ? FindById(currentResources->menus, id) : nullptr;
}

const AfxDialogTemplate* FindDialogResource(UINT id) {
  return currentResources != nullptr ? FindById(currentResources->dialogs, id) : nullptr;
}

const AfxBitmap* FindBitmapResource(UINT id) {
  return currentResources != nullptr ? FindById(currentResources->bitmaps, id) : nullptr;
}

const AfxIcon* FindIconResource(UINT id) {
  return currentResources != nullptr ? FindById(currentResources->icons, id) : nullptr;
}

const AfxAcceleratorTable* FindAcceleratorResource(UINT id) {
  return currentResources != nullptr ? FindById(currentResources->accelerators, id) : nullptr;
}
