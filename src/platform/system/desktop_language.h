// Which language the desktop asks programs to speak.
#pragma once

#include <string_view>

// True when the messages locale (LC_ALL, else LC_MESSAGES, else LANG) is
// Simplified Chinese: zh_CN, zh_SG, zh_Hans…, or plain zh. A LANGUAGE list
// decides instead by its first entry, unless the locale is C or POSIX, where
// programs stay in English.
bool SimplifiedChineseLocale(std::string_view messagesLocale, std::string_view languageList);

// The same for this process's environment.
bool DesktopUsesSimplifiedChinese();
