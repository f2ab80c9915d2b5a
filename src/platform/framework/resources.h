// The program's resources: data tables the framework builds from (the
// program's res/ folder defines them).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/win_types.h"

struct AfxStringEntry {
  UINT id;
  const char* text;
};

// Menus: a menu bar of popups, each a list of items. Texts use '&' before
// the mnemonic letter ("&&" for an ampersand itself).
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;

struct AfxMenuItem {
  const char* text;  // nullptr for a separator
  UINT id;
  UINT flags;
};

struct AfxPopupMenu {
  const char* text;
  std::span<const AfxMenuItem> items;
};

struct AfxMenu {
  UINT id;
  std::span<const AfxPopupMenu> popups;
};

// Accelerators: keys that send a command while the window is active, as
// long as the command is enabled. A key is written as menus show it
// ("Ctrl+O", "Ctrl+Shift+V", "Space", "Esc", "F1"); the menu shows it beside
// the command's item.
struct AfxAccel {
  const char* key;
  UINT cmd;
};

struct AfxAcceleratorTable {
  UINT id;
  std::span<const AfxAccel> keys;
};

// Dialog templates. Positions and sizes are in dialog units: a quarter of
// the dialog font's average character width, an eighth of its height.
enum class AfxControl { Icon, DefPushButton };

struct AfxDialogItem {
  AfxControl kind;
  int id;
  const char* text;  // the button's text
  UINT iconId;       // the icon's resource id
  short x, y, cx, cy;
};

struct AfxDialogTemplate {
  UINT id;
  const char* caption;
  short x, y, cx, cy;  // position relative to the owner's client area
  const char* fontName;
  int pointSize;
  std::span<const AfxDialogItem> items;
};

using AfxBytes = std::span<const unsigned char>;

// A bitmap is the bytes of a BMP file.
struct AfxBitmap {
  UINT id;
  AfxBytes bmp;
};

// An icon is the same picture as PNG files of several sizes.
struct AfxIcon {
  UINT id;
  std::span<const AfxBytes> pngs;
};

struct AfxResources {
  std::span<const AfxStringEntry> strings;
  std::span<const AfxMenu> menus = {};
  std::span<const AfxDialogTemplate> dialogs = {};
  std::span<const AfxBitmap> bitmaps = {};
  std::span<const AfxIcon> icons = {};
  std::span<const AfxAcceleratorTable> accelerators = {};
  // The same resources in Simplified Chinese, shown when the desktop's
  // language is; whatever the twin lacks (the images) is taken from these.
  const AfxResources* simplifiedChinese = nullptr;
};

// The application object hands the framework its resources.
void AfxSetResources(const AfxResources* resources);

// From now on the Simplified Chinese twins are looked in first: the
// program's and the framework's own strings.
void AfxUseSimplifiedChinese(bool use);
bool AfxUsingSimplifiedChinese();

// The framework's own strings (its message texts), in English and in
// Simplified Chinese; LoadString looks in them after the program's.
extern const AfxResources afxFrameworkResources;

// The string with that id, or empty when there is none.
std::string LoadString(UINT id);

// String id with each %1 replaced by s1, each %2 by s2.
std::string AfxFormatString1(UINT id, std::string_view s1);
std::string AfxFormatString2(UINT id, std::string_view s1, std::string_view s2);

// Field n of a string whose fields are separated by line feeds.
std::string ExtractSubString(const std::string& full, int n);

// The resource with that id, or nullptr.
const AfxMenu* FindMenuResource(UINT id);
const AfxDialogTemplate* FindDialogResource(UINT id);
const AfxBitmap* FindBitmapResource(UINT id);
const AfxIcon* FindIconResource(UINT id);
const AfxAcceleratorTable* FindAcceleratorResource(UINT id);
