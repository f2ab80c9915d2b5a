// The main window's keys, as Linux desktop programs have them.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxAccel kMainKeys[] = {
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+Shift+V", ID_SPEAK_CLIPBOARD},
    {"Space", ID_SPEAK_PAUSE},
    {"Ctrl+K", ID_SPEAK_SKIP},
    {"Esc", ID_SPEAK_CANCEL},
    {"Ctrl+[", ID_SPEAK_SLOWER},
    {"Ctrl+0", ID_SPEAK_NORMAL_SPEED},
    {"Ctrl+]", ID_SPEAK_FASTER},
    {"Ctrl+Q", ID_APP_EXIT},
    {"F1", ID_HELP_INDEX},
};

const AfxAcceleratorTable kAccelerators[] = {
    {IDR_MAINFRAME, kMainKeys},
};

}  // namespace

const std::span<const AfxAcceleratorTable> speakAccelerators = kAccelerators;
