// Menu 2's Simplified Chinese twin: the same items with the same ids, the
// mnemonic letter after the text as Chinese menus write it.
#include "res/resources.h"
#include "res/tables.h"

namespace {

constexpr AfxMenuItem kSeparator = {nullptr, 0, MF_SEPARATOR};

const AfxMenuItem kFileMenu[] = {
    {"打开(&O)...", ID_FILE_OPEN, 0},
    {"朗读剪贴板(&B)", ID_SPEAK_CLIPBOARD, 0},
    kSeparator,
    {"朗读(&P)", ID_SPEAK_PLAY, 0},
    {"跳过(&K)", ID_SPEAK_SKIP, 0},
    {"取消(&C)", ID_SPEAK_CANCEL, 0},
    {"暂停(&U)", ID_SPEAK_PAUSE, 0},
    kSeparator,
    {"慢一些(&L)", ID_SPEAK_SLOWER, 0},
    {"正常速度(&N)", ID_SPEAK_NORMAL_SPEED, 0},
    {"快一些(&F)", ID_SPEAK_FASTER, 0},
    {"按词朗读(&W)", ID_SPEAK_BY_WORD, 0},
    kSeparator,
    {"最近的文件", ID_FILE_MRU_FILE1, MF_GRAYED},
    kSeparator,
    {"退出(&X)", ID_APP_EXIT, 0},
};

const AfxMenuItem kHelpMenu[] = {
    {"目录(&C)", ID_HELP_INDEX, 0},
    {"关于 KELTOR(&A)...", ID_APP_ABOUT, 0},
};

const AfxPopupMenu kMainMenu[] = {
    {"文件(&F)", kFileMenu},
    {"帮助(&H)", kHelpMenu},
};

const AfxMenu kMenus[] = {
    {IDR_MAINFRAME, kMainMenu},
};

}  // namespace

const std::span<const AfxMenu> speakMenusZhCn = kMenus;
