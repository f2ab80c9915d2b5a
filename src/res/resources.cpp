#include "res/resources.h"

#include "res/tables.h"

const AfxResources speakResources = {speakStrings, speakMenus, speakDialogs, speakBitmaps, speakIcons,
                                     speakAccelerators};
