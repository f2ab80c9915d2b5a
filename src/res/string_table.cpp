// The string table. A command's status-bar prompt is the string with the
// command's number.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxStringEntry kStrings[] = {
    {IDR_MAINFRAME, "Salvoren Speak\nSpeak\nThanks\nGB files (*.GB)\n.GB\nSpeak.Document\nGB2312 text"},
    {IDS_TEXTFILTER, "Text files (*.txt)\n.txt"},
    {IDS_ERROR_OPEN, "Error Open"},
    {IDS_PATH_TOO_LONG, "Path too long: "},
    {IDS_PATH_LINE_BREAK, "Path holds a line break: "},
    {IDS_CANNOT_OPEN_TEXT, "Cannot open %1: %2"},
    {IDS_BANK_ENDED_EARLY, "The voice bank ended early: %1"},
    {IDS_NO_WORD_FILE, "No word file: reading by character"},
    // speak-render's help and messages.
    {IDS_RENDER_USAGE, "Usage: "},
    {IDS_RENDER_HELP_BEFORE,
     "Reads a Chinese text as Salvoren Speak reads it aloud: the syllables back\n"
     "to back, and a pause of 300 ms (at the normal speed) before a syllable\n"
     "that follows characters shown but not spoken. It uses the dictionary, the\n"
     "voice bank and the Font and Speed settings of the speak in its own\n"
     "folder, shows no window and records nothing in speak's settings.\n"
     "\n"
     "With no OUT it reads the text aloud on the sound output, printing each\n"
     "character as it is shown, each line ended by a line feed; Ctrl-C ends\n"
     "the reading after the syllable being spoken; standard input is read\n"
     "aloud a line at a time, as each line arrives. With OUT it writes what it\n"
     "would play to that file, in the voice bank's sample format; the\n"
     "extension (any case) chooses the file format: .wav (or none) WAV, .flac\n"
     "FLAC, .ogg Ogg Vorbis, .mp3 MP3. An existing OUT that is no sound file is\n"
     "refused unless --force is given.\n"
     "\n"
     "Read by words, a character takes its reading in its word, the tones of\n"
     "yi, bu and third tones change as people say them, and numbers written in\n"
     "ASCII digits are read aloud; without the word file beside the dictionary\n"
     "it reads by characters. Read by characters, every character has its one\n"
     "reading of the dictionary and ASCII digits are silent.\n"
     "\n"
     "TEXT is read as UTF-16 or UTF-8 when it starts with a byte-order mark,\n"
     "as UTF-8 when its first 1 MiB is valid UTF-8 holding a Chinese or\n"
     "full-width character, and otherwise as the GB2312 bytes it holds (GBK,\n"
     "GB18030 and Big5 are not converted). Traditional characters of a UTF\n"
     "text become simplified; what GB2312 still lacks, and a wrong or cut\n"
     "sequence past the first 1 MiB, is shown as a full-width question mark\n"
     "and not spoken. TEXT's path, once made absolute, may hold at most 79\n"
     "bytes (a Chinese character takes three).\n"
     "\n"},
    {IDS_RENDER_HELP_AFTER,
     "\n"
     "While it writes a file, a progress line is shown on standard error if\n"
     "that is a terminal.\n"
     "\n"
     "Exit status:\n"
     "  0  rendered, or read aloud to the end\n"
     "  1  the program's own start-up failed, or it ran out of memory (it says\n"
     "     why)\n"
     "  2  the command line is wrong (also --text that is not UTF-8, an\n"
     "     extension of OUT that names no format offered, or a ticker image\n"
     "     whose name does not end in .png)\n"
     "  3  TEXT cannot be read or is no regular file, is a sound file (its path\n"
     "     holds \".wav\": it would be played whole), or its path is too long\n"
     "     for the program\n"
     "  4  the dictionary or the voice bank is missing, no regular file, or\n"
     "     unusable, or the voice bank ended early while it was read\n"
     "  5  OUT cannot be written (a full disk, a file-size limit), is a\n"
     "     terminal, a FIFO or a socket, or exists and is no sound file;\n"
     "     standard output is closed or cannot be written\n"
     "  6  the ticker image cannot be written, or names the text, a data\n"
     "     file, the font or OUT\n"},
    {IDS_RENDER_HELP_TEXT_FILE, "the text file; - reads standard input"},
    {IDS_RENDER_HELP_TEXT_STRING, "reads STRING itself, as UTF-8"},
    {IDS_RENDER_HELP_OUT, "the sound file; - writes a WAV stream to standard output"},
    {IDS_RENDER_HELP_TICKER, "also save the ticker line, as it stands at the end, as PNG"},
    {IDS_RENDER_HELP_SPEED,
     "read at PERCENT of the normal pace, 50 to 250,\n"
     "                  the pitch kept (default: speak's Speed setting)"},
    {IDS_RENDER_HELP_PINYIN,
     "reading aloud, print each spoken character with its\n"
     "                  syllable (\xE4\xBD\xA0 ni3)"},
    {IDS_RENDER_HELP_READINGS, "words or characters; default: speak's Readings setting"},
    {IDS_RENDER_HELP_FORCE, "replace OUT even when it is no sound file"},
    {IDS_RENDER_HELP_QUIET, "print no characters and no progress line"},
    {IDS_RENDER_HELP_HELP, "show this help and exit"},
    {IDS_RENDER_HELP_VERSION, "show the version and exit"},
    {IDS_RENDER_TRY_HELP, "%1 (try '%2 --help')"},
    {IDS_RENDER_UNKNOWN_OPTION, "unknown option %1"},
    {IDS_RENDER_NEEDS_VALUE, "%1 needs a value"},
    {IDS_RENDER_TWO_TEXTS, "more than one TEXT"},
    {IDS_RENDER_TEXT_NOT_UTF8, "--text is not UTF-8"},
    {IDS_RENDER_TWO_OUTS, "more than one OUT"},
    {IDS_RENDER_NO_TEXT, "no TEXT given"},
    {IDS_RENDER_UNEXPECTED, "unexpected %1: TEXT and OUT are given already"},
    {IDS_RENDER_NO_FORMAT, "%1 names no sound format offered: %2"},
    {IDS_RENDER_CANNOT_READ_TEXT, "Cannot read the text: %1"},
    {IDS_RENDER_CANNOT_READ_STDIN, "Cannot read standard input: %1"},
    {IDS_RENDER_BANK_NOT_PCM, "No voice bank: %1 is not a PCM wave file of 1000 to 384000 Hz"},
    {IDS_RENDER_CANNOT_WRITE, "Cannot write %1: %2"},
    {IDS_RENDER_STANDARD_OUTPUT, "standard output"},
    {IDS_RENDER_NOT_SET_UP, "The reader could not be set up"},
    {IDS_RENDER_DICTIONARY_NOT_LOADED, "No dictionary: %1 could not be loaded"},
    {IDS_RENDER_BANK_NOT_OPENED, "No voice bank: %1 could not be opened"},
    {IDS_RENDER_CANNOT_WRITE_TICKER, "Cannot write the ticker image %1: %2"},
    {IDS_RENDER_SOUND_FILE, "%1 is a sound file (its path holds \".wav\"): it would be played whole"},
    {IDS_RENDER_CANNOT_READ, "Cannot read %1: %2"},
    {IDS_RENDER_NO_DICTIONARY, "No dictionary: %1: %2"},
    {IDS_RENDER_NO_BANK, "No voice bank: %1: %2"},
    {IDS_RENDER_NOT_REGULAR, "not a regular file: %1"},
    {IDS_RENDER_WOULD_OVERWRITE, "%1 is %2: it would be overwritten"},
    {IDS_RENDER_THE_TEXT, "the text"},
    {IDS_RENDER_THE_DICTIONARY, "the dictionary"},
    {IDS_RENDER_THE_BANK, "the voice bank"},
    {IDS_RENDER_TICKER_NOT_PNG, "the ticker image %1 is no .png"},
    {IDS_RENDER_READINGS_VALUE, "--readings is words or characters"},
    {IDS_RENDER_CLOSED, "it is closed"},
    {IDS_RENDER_TICKER_NO_PIXELS, "the ticker has no pixels"},
    {IDS_RENDER_OUT_OF_MEMORY, "Out of memory: the reading was ended"},
    {IDS_RENDER_PATH_BYTES, " (%1 bytes once made absolute; the program holds %2)"},
    {IDS_RENDER_EXISTS_NOT_SOUND,
     "%1 exists and is no sound file (it starts as no WAV, FLAC, Ogg or MP3 file does): --force replaces it"},
    {IDS_RENDER_TICKER_WOULD_OVERWRITE, "the ticker image %1 is %2: it would be overwritten"},
    {IDS_RENDER_THE_FONT, "the glyph font"},
    {IDS_RENDER_THE_OUT, "OUT"},
    {IDS_RENDER_SPEED_VALUE, "--speed takes a percent from 50 to 250, not %1"},
    {IDS_RENDER_USE_TEXT, " (use --text to read the words themselves)"},
    {IDS_RENDER_COPY_PATH_TOO_LONG, "its copy's path is too long"},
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
