// The resource tables, one file each, gathered into speakResources.
#pragma once

#include <span>

#include "platform/framework/resources.h"

extern const std::span<const AfxStringEntry> speakStrings;
extern const std::span<const AfxMenu> speakMenus;
extern const std::span<const AfxDialogTemplate> speakDialogs;
extern const std::span<const AfxBitmap> speakBitmaps;
extern const std::span<const AfxIcon> speakIcons;
extern const std::span<const AfxAcceleratorTable> speakAccelerators;

// The Simplified Chinese twins.
extern const std::span<const AfxStringEntry> speakStringsZhCn;
extern const std::span<const AfxMenu> speakMenusZhCn;
extern const std::span<const AfxDialogTemplate> speakDialogsZhCn;
