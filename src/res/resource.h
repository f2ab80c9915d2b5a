// The program's own resource and command ids.
#pragma once

#include "platform/framework/afx_ids.h"

inline constexpr UINT IDR_MAINFRAME = 2;  // menu, icon, toolbar bitmap, document string
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_TEXTFILTER = 101;  // the Open dialog's second file type
inline constexpr UINT IDS_ERROR_OPEN = 102;  // the caption over a data file's path
inline constexpr UINT IDS_PATH_TOO_LONG = 103;  // followed by the path
inline constexpr UINT IDS_PATH_LINE_BREAK = 104;  // followed by the path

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
