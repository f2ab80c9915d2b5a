// The program's own resource and command ids.
#pragma once

#include "platform/framework/afx_ids.h"

inline constexpr UINT IDR_MAINFRAME = 2;  // menu, icon, toolbar bitmap, document string
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_TEXTFILTER = 101;  // the Open dialog's second file type
inline constexpr UINT IDS_ERROR_OPEN = 102;  // the caption over a data file's path
inline constexpr UINT IDS_PATH_TOO_LONG = 103;  // followed by the path
inline constexpr UINT IDS_PATH_LINE_BREAK = 104;  // followed by the path
// The message pane's lines; %1, %2 stand for what is named.
inline constexpr UINT IDS_CANNOT_OPEN_TEXT = 105;
inline constexpr UINT IDS_BANK_ENDED_EARLY = 106;
inline constexpr UINT IDS_NO_WORD_FILE = 107;

// speak-render's help and messages; %1, %2 stand for what is named.
inline constexpr UINT IDS_RENDER_USAGE = 200;
inline constexpr UINT IDS_RENDER_HELP_BEFORE = 201;
inline constexpr UINT IDS_RENDER_HELP_AFTER = 202;
inline constexpr UINT IDS_RENDER_HELP_TEXT_FILE = 203;
inline constexpr UINT IDS_RENDER_HELP_TEXT_STRING = 204;
inline constexpr UINT IDS_RENDER_HELP_OUT = 205;
inline constexpr UINT IDS_RENDER_HELP_TICKER = 206;
inline constexpr UINT IDS_RENDER_HELP_QUIET = 207;
inline constexpr UINT IDS_RENDER_HELP_HELP = 208;
inline constexpr UINT IDS_RENDER_HELP_VERSION = 209;
inline constexpr UINT IDS_RENDER_TRY_HELP = 210;
inline constexpr UINT IDS_RENDER_UNKNOWN_OPTION = 211;
inline constexpr UINT IDS_RENDER_NEEDS_VALUE = 212;
inline constexpr UINT IDS_RENDER_TWO_TEXTS = 213;
inline constexpr UINT IDS_RENDER_TEXT_NOT_UTF8 = 214;
inline constexpr UINT IDS_RENDER_TWO_OUTS = 215;
inline constexpr UINT IDS_RENDER_NO_TEXT = 216;
inline constexpr UINT IDS_RENDER_UNEXPECTED = 217;
inline constexpr UINT IDS_RENDER_NO_FORMAT = 218;
inline constexpr UINT IDS_RENDER_CANNOT_READ_TEXT = 219;
inline constexpr UINT IDS_RENDER_CANNOT_READ_STDIN = 220;
inline constexpr UINT IDS_RENDER_BANK_NOT_PCM = 221;
inline constexpr UINT IDS_RENDER_CANNOT_WRITE = 222;
inline constexpr UINT IDS_RENDER_STANDARD_OUTPUT = 223;
inline constexpr UINT IDS_RENDER_NOT_SET_UP = 224;
inline constexpr UINT IDS_RENDER_DICTIONARY_NOT_LOADED = 225;
inline constexpr UINT IDS_RENDER_BANK_NOT_OPENED = 226;
inline constexpr UINT IDS_RENDER_CANNOT_WRITE_TICKER = 227;
inline constexpr UINT IDS_RENDER_SOUND_FILE = 228;
inline constexpr UINT IDS_RENDER_CANNOT_READ = 229;
inline constexpr UINT IDS_RENDER_NO_DICTIONARY = 230;
inline constexpr UINT IDS_RENDER_NO_BANK = 231;
inline constexpr UINT IDS_RENDER_NOT_REGULAR = 232;
inline constexpr UINT IDS_RENDER_WOULD_OVERWRITE = 233;
inline constexpr UINT IDS_RENDER_THE_TEXT = 234;
inline constexpr UINT IDS_RENDER_THE_DICTIONARY = 235;
inline constexpr UINT IDS_RENDER_THE_BANK = 236;
inline constexpr UINT IDS_RENDER_HELP_READINGS = 237;
inline constexpr UINT IDS_RENDER_HELP_FORCE = 238;
inline constexpr UINT IDS_RENDER_TICKER_NOT_PNG = 239;
inline constexpr UINT IDS_RENDER_READINGS_VALUE = 240;
inline constexpr UINT IDS_RENDER_CLOSED = 241;
inline constexpr UINT IDS_RENDER_TICKER_NO_PIXELS = 242;
inline constexpr UINT IDS_RENDER_OUT_OF_MEMORY = 243;
inline constexpr UINT IDS_RENDER_PATH_BYTES = 244;
inline constexpr UINT IDS_RENDER_EXISTS_NOT_SOUND = 245;
inline constexpr UINT IDS_RENDER_TICKER_WOULD_OVERWRITE = 246;
inline constexpr UINT IDS_RENDER_THE_FONT = 247;
inline constexpr UINT IDS_RENDER_THE_OUT = 248;
inline constexpr UINT IDS_RENDER_HELP_SPEED = 249;
inline constexpr UINT IDS_RENDER_HELP_PINYIN = 250;
inline constexpr UINT IDS_RENDER_SPEED_VALUE = 251;
inline constexpr UINT IDS_RENDER_USE_TEXT = 252;  // after "Cannot read" when TEXT names no file
inline constexpr UINT IDS_RENDER_COPY_PATH_TOO_LONG = 253;

inline constexpr UINT ID_SPEAK_SKIP = 32768;
inline constexpr UINT ID_SPEAK_CANCEL = 32769;
inline constexpr UINT ID_SPEAK_PLAY = 32770;
inline constexpr UINT ID_SPEAK_SLOWER = 32771;
inline constexpr UINT ID_SPEAK_NORMAL_SPEED = 32772;
inline constexpr UINT ID_SPEAK_FASTER = 32773;
inline constexpr UINT ID_SPEAK_CLIPBOARD = 32774;
inline constexpr UINT ID_SPEAK_PAUSE = 32775;
inline constexpr UINT ID_SPEAK_BY_WORD = 32776;

// The status bar's speed pane, and the strings the program shows.
inline constexpr UINT ID_INDICATOR_SPEED = 32800;
inline constexpr UINT IDS_SPEED = 110;              // the speed pane's text, a percent
inline constexpr UINT IDS_CLIPBOARD = 111;          // the document title while the clipboard is read
inline constexpr UINT IDS_CLIPBOARD_NO_TEXT = 112;
inline constexpr UINT IDS_PAUSED = 113;             // the message pane while a reading is paused
inline constexpr UINT IDS_TEXT_NOT_COPIED = 114;    // followed by the reason
