// The About box's Simplified Chinese twin, laid out as the English one.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxDialogItem kAboutItems[] = {
    {AfxControl::Icon, -1, nullptr, IDR_MAINFRAME, 11, 17, 18, 20},
    {AfxControl::DefPushButton, IDOK, "确定", 0, 153, 7, 32, 14},
};

const AfxDialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, "关于 Salvoren 朗读", 34, 22, 195, 55, "MS Sans Serif", 8, kAboutItems},
};

}  // namespace

const std::span<const AfxDialogTemplate> speakDialogsZhCn = kDialogs;
