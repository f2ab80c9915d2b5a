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
