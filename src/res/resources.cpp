#include "res/resources.h"

#include "res/tables.h"

namespace {

const AfxResources kSimplifiedChinese = {speakStringsZhCn, speakMenusZhCn, speakDialogsZhCn};

}  // namespace

const AfxResources speakResources = {speakStrings, speakMenus, speakDialogs, speakBitmaps, speakIcons,
                                     speakAccelerators, &kSimplifiedChinese};
