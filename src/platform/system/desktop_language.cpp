/*
 * Takes the messages locale from the environment, cuts it to its bare name and asks QLocale
 * whether that name means Chinese in the Simplified script.
 */
#include "platform/system/desktop_language.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace {

// "zh_CN.UTF-8@stroke" names the locale zh_CN.
std::string_view LocaleName(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

// An empty name counts as English too, so a process with no locale set gets false; "C.UTF-8" is
// cut to "C" first.
bool EnglishOnly(std::string_view locale) {
  const std::string_view name = LocaleName(locale);
  return name.empty() || name == "C" || name == "POSIX";
}

bool SimplifiedChineseName(std::string_view name) {
  // The toolkit knows which regions and scripts write Simplified Chinese;
  // an unknown name gives its default locale, which is never Chinese.
  const QLocale locale(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  return locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedChineseScript;
}

// Unset and empty look the same to the caller. The view points into the environment, so it must be
// used before the variable changes.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

bool SimplifiedChineseLocale(std::string_view messagesLocale, std::string_view languageList) {
  if (EnglishOnly(messagesLocale)) return false;
  // "zh_CN:en" gives "zh_CN"; without a colon the whole list is the first entry.
  const std::string_view first = languageList.substr(0, languageList.find(':'));
  return SimplifiedChineseName(LocaleName(first.empty() ? messagesLocale : first));
}

bool DesktopUsesSimplifiedChinese() {
  std::string_view messagesLocale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messagesLocale = Variable(name);
    if (!messagesLocale.empty()) break;
  }
  return SimplifiedChineseLocale(messagesLocale, Variable("LANGUAGE"));
}
