// The string table. A command's status-bar prompt is the string with the
// command's number.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxStringEntry kStrings[] = {
    {IDR_MAINFRAME, "Salvoren Speak\nSpeak\nThanks\nGB files (*.GB)\n.GB"},
    {IDS_TEXTFILTER, "Text files (*.txt)\n.txt"},
    {IDS_ERROR_OPEN, "Error Open"},
    {IDS_PATH_TOO_LONG, "Path too long: "},
    {IDS_PATH_LINE_BREAK, "Path holds a line break: "},
    {AFX_IDS_APP_TITLE, "Salvoren Speak"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {IDS_SPEED, "Speed %d%%"},
    {IDS_CLIPBOARD, "Clipboard"},
    {IDS_CLIPBOARD_NO_TEXT, "The clipboard holds no text"},
    {IDS_PAUSED, "Paused"},
    {IDS_TEXT_NOT_COPIED, "Cannot copy the text: "},
    // A command's prompt, then after a line feed its tool tip.
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_SPEAK_PLAY, "Play the current file\nPlay"},
    {ID_SPEAK_SKIP, "Skip the current paragraph\nSkip"},
    {ID_SPEAK_CANCEL, "Cancel the current speak\nCancel"},
    {ID_SPEAK_PAUSE, "Pause the reading, or go on with it\nPause"},
    {ID_SPEAK_SLOWER, "Read more slowly\nSlower"},
    {ID_SPEAK_NORMAL_SPEED, "Read at the normal speed\nNormal speed"},
    {ID_SPEAK_FASTER, "Read faster\nFaster"},
    {ID_SPEAK_BY_WORD, "Read words as people say them, or each character alone\nRead by word"},
    {ID_SPEAK_CLIPBOARD, "Read the text on the clipboard\nRead clipboard"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE4, "Open this document"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents"},
    {ID_HELP_INDEX, "Help on Salvoren Speak"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_SPEED, "Speed 250%"},  // as wide as the widest speed
    // The system menu's prompts. The window manager owns that menu on Linux,
    // so they are kept but never shown.
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
};

}  // namespace

const std::span<const AfxStringEntry> speakStrings = kStrings;
