/*
 * Looks resources up by id in static tables. Every lookup goes through Find, which is steered by
 * two globals: the program's resource set and the language switch. Strings have a second source,
 * the framework's own table, and the formatting functions build on LoadString.
 */
#include "platform/framework/resources.h"

namespace {

// Only the pointer is kept, so the tables must outlive every lookup.
const AfxResources* currentResources = nullptr;
bool simplifiedChinese = false;

// A linear search; with duplicate ids the first entry wins.
template <class Entry>
const Entry* FindById(std::span<const Entry> table, UINT id) {
  for (const Entry& entry : table)
    if (entry.id == id) return &entry;
  return nullptr;
}

// In the chosen language's twin first, then in the default resources.
template <class Entry>
const Entry* Find(const AfxResources* resources, std::span<const Entry> AfxResources::*table, UINT id) {
  if (resources == nullptr) return nullptr;
  // A miss in the twin falls through entry by entry, so a twin may be partial.
  if (simplifiedChinese && resources->simplifiedChinese != nullptr)
    if (const Entry* entry = FindById(resources->simplifiedChinese->*table, id)) return entry;
  return FindById(resources->*table, id);
}

}  // namespace

void AfxSetResources(const AfxResources* resources) { currentResources = resources; }

void AfxUseSimplifiedChinese(bool use) { simplifiedChinese = use; }

bool AfxUsingSimplifiedChinese() { return simplifiedChinese; }

std::string LoadString(UINT id) {
  const AfxStringEntry* entry = Find(currentResources, &AfxResources::strings, id);
  // The program's strings hide framework strings of the same id, in either language.
  if (entry == nullptr) entry = Find(&afxFrameworkResources, &AfxResources::strings, id);
  return entry != nullptr ? entry->text : std::string();
}

std::string AfxFormatString2(UINT id, std::string_view s1, std::string_view s2) {
  const std::string format = LoadString(id);
  std::string text;
  // One pass over the format alone: a "%1" inside s1 is not expanded again, and a '%' before
  // anything but 1 or 2 stays as it is.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '1' || format[i + 1] == '2')) {
      text += format[++i] == '1' ? s1 : s2;
    } else {
      text += format[i];
    }
  }
  return text;
}

std::string AfxFormatString1(UINT id, std::string_view s1) { return AfxFormatString2(id, s1, {}); }

std::string ExtractSubString(const std::string& full, int n) {
  std::size_t start = 0;
  for (; n > 0; --n) {
    start = full.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // For the last field find returns npos, and substr cuts the huge count at the end of the string:
  // field 1 of "Open\nOpen file" starts at 5 and runs to the end.
  return full.substr(start, full.find('\n', start) - start);
}

const AfxMenu* FindMenuResource(UINT id) { return Find(currentResources, &AfxResources::menus, id); }

const AfxDialogTemplate* FindDialogResource(UINT id) { return Find(currentResources, &AfxResources::dialogs, id); }

const AfxBitmap* FindBitmapResource(UINT id) { return Find(currentResources, &AfxResources::bitmaps, id); }

const AfxIcon* FindIconResource(UINT id) { return Find(currentResources, &AfxResources::icons, id); }

const AfxAcceleratorTable* FindAcceleratorResource(UINT id) {
  return Find(currentResources, &AfxResources::accelerators, id);
}
