/*
 * Checks which locale settings count as Simplified Chinese. Each table row runs as a test of its
 * own, handing a messages locale and a colon-separated language list to SimplifiedChineseLocale
 * and comparing the answer. The test passes both strings directly, so it sets no environment
 * variables and the rows share no state.
 */
#include "platform/system/desktop_language.h"

#include <gtest/gtest.h>

namespace {

// An empty languageList leaves the decision to messagesLocale alone.
struct LocaleCase {
  const char* messagesLocale;
  const char* languageList;
  bool simplifiedChinese;
};

class DesktopLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopLanguage, ChineseOnlyForSimplifiedScriptLocales) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(SimplifiedChineseLocale(c.messagesLocale, c.languageList), c.simplifiedChinese)
      << "locale \"" << c.messagesLocale << "\", LANGUAGE \"" << c.languageList << '"';
}

// Region or script decides and the codeset does not matter: zh_CN counts with UTF-8 and GB2312
// alike, a bare zh counts, TW, HK and Hant do not. In a list the first entry decides, so
// en_GB:zh_CN is false even under a zh_CN locale.
INSTANTIATE_TEST_SUITE_P(Table, DesktopLanguage,
                         testing::Values(LocaleCase{"zh_CN.UTF-8", "", true},
                                         LocaleCase{"zh_CN.GB2312", "", true},
                                         LocaleCase{"zh_SG.UTF-8", "", true},
                                         LocaleCase{"zh_Hans", "", true},
                                         LocaleCase{"zh_Hans_CN.UTF-8", "", true},
                                         LocaleCase{"zh", "", true},
                                         LocaleCase{"zh_TW.UTF-8", "", false},
                                         LocaleCase{"zh_HK.UTF-8", "", false},
                                         LocaleCase{"zh_Hant_TW", "", false},
                                         LocaleCase{"en_US.UTF-8", "", false},
                                         LocaleCase{"de_DE@euro", "", false},
                                         LocaleCase{"", "", false},
                                         LocaleCase{"C.UTF-8", "", false},
                                         // The list decides, but never over C.
                                         LocaleCase{"en_US.UTF-8", "zh_CN:en_US", true},
                                         LocaleCase{"zh_CN.UTF-8", "en_GB:zh_CN", false},
                                         LocaleCase{"C.UTF-8", "zh_CN", false},
                                         LocaleCase{"POSIX", "zh_CN", false},
                                         LocaleCase{"", "zh_CN", false}));

}  // namespace
