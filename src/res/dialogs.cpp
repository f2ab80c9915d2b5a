// Dialog 100, the About box: a modal frame with caption and system menu.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxDialogItem kAboutItems[] = {
    {AfxControl::Icon, -1, nullptr, IDR_MAINFRAME, 11, 17, 18, 20},
    {AfxControl::DefPushButton, IDOK, "OK", 0, 153, 7, 32, 14},
};

const AfxDialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, "About Salvoren Speak", 34, 22, 195, 55, "MS Sans Serif", 8, kAboutItems},
};

}  // namespace

const std::span<const AfxDialogTemplate> speakDialogs = kDialogs;
