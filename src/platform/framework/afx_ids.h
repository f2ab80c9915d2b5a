// The framework's own resource and command ids.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;     // 57344
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;   // 57345

// The framework's own strings (framework_strings.cpp).
inline constexpr UINT AFX_IDS_OPENFILE = 0xF000;              // the Open dialog's caption
inline constexpr UINT AFX_IDS_ALLFILTER = 0xF004;             // its last file type
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF103;
inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 0xF107;
inline constexpr UINT AFX_IDP_INTERNAL_FAILURE = 0xF108;
inline constexpr UINT AFX_IDS_NO_SOUND_OUTPUT = 0xF180;       // the status bar's notice
inline constexpr UINT AFX_IDP_UNKNOWN_ARGUMENT = 0xF181;      // followed by the argument
inline constexpr UINT AFX_IDP_FILE_NOT_FOUND = 0xF182;        // after the file's name

inline constexpr UINT ID_FILE_NEW = 0xE100;           // 57600
inline constexpr UINT ID_FILE_OPEN = 0xE101;          // 57601
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;     // 57616
inline constexpr UINT ID_FILE_MRU_FILE4 = 0xE113;     // 57619
inline constexpr UINT ID_APP_ABOUT = 0xE140;          // 57664
inline constexpr UINT ID_APP_EXIT = 0xE141;           // 57665
inline constexpr UINT ID_HELP_INDEX = 0xE142;         // 57666

inline constexpr UINT ID_SEPARATOR = 0;             // a toolbar gap, the status bar's message pane
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;     // 59137
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;      // 59138
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;     // 59139

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// Show states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;

// Control-bar styles: which edge of the frame a bar sits on, and whether it shows.
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD CBRS_TOP = 0x2000;
inline constexpr DWORD CBRS_BOTTOM = 0x8000;
