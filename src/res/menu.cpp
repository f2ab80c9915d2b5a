// Menu 2, the main window's menu bar. Each command's key, if it has one,
// comes from the accelerator table of the same id.
#include "res/resources.h"
#include "res/tables.h"

namespace {

constexpr AfxMenuItem kSeparator = {nullptr, 0, MF_SEPARATOR};

const AfxMenuItem kFileMenu[] = {
    {"&Open...", ID_FILE_OPEN, 0},
    {"Read Clip&board", ID_SPEAK_CLIPBOARD, 0},
    kSeparator,
    {"&Play", ID_SPEAK_PLAY, 0},
    {"S&kip", ID_SPEAK_SKIP, 0},
    {"&Cancel", ID_SPEAK_CANCEL, 0},
    {"Pa&use", ID_SPEAK_PAUSE, 0},
    kSeparator,
    {"S&lower", ID_SPEAK_SLOWER, 0},
    {"&Normal Speed", ID_SPEAK_NORMAL_SPEED, 0},
    {"&Faster", ID_SPEAK_FASTER, 0},
    {"Read by &Word", ID_SPEAK_BY_WORD, 0},
    kSeparator,
    {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
    kSeparator,
    {"E&xit", ID_APP_EXIT, 0},
};

const AfxMenuItem kHelpMenu[] = {
    {"&Contents", ID_HELP_INDEX, 0},
    {"&About KELTOR...", ID_APP_ABOUT, 0},
};

const AfxPopupMenu kMainMenu[] = {
    {"&File", kFileMenu},
    {"&Help", kHelpMenu},
};

const AfxMenu kMenus[] = {
    {IDR_MAINFRAME, kMainMenu},
};

}  // namespace

const std::span<const AfxMenu> speakMenus = kMenus;
