#include "platform/framework/resources.h"

namespace {

const AfxResources* currentResources = nullptr;

}  // namespace

void AfxSetResources(const AfxResources* resources) { currentResources = resources; }

std::string LoadString(UINT id) {
  if (currentResources == nullptr) return {};
  for (const auto& entry : currentResources->strings)
    if (entry.id == id) return entry.text;
  return {};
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
