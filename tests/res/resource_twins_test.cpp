// Every English string, menu item and dialog has a Simplified Chinese twin
// with the same id and shape, and the twins are what the lookups give once
// Chinese is chosen.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/resources.h"
#include "res/resources.h"

namespace {

// Walks the English resource tables beside the Chinese ones that simplifiedChinese points to, and
// fails where a twin is missing, untranslated or of another shape. Strings are paired by id
// through ById, which also fails on an id given twice, so the two tables may be in different
// order. Menus and dialogs are paired by position and have to be in the same order. The last tests
// use the lookup functions instead; these depend on global state, which the ChosenLanguage fixture
// sets up and puts back.
std::map<UINT, std::string> ById(std::span<const AfxStringEntry> strings) {
  std::map<UINT, std::string> texts;
  for (const AfxStringEntry& entry : strings) EXPECT_TRUE(texts.emplace(entry.id, entry.text).second) << entry.id;
  return texts;
}

// The letter after '&', lower-cased; none for a text without a mnemonic.
std::optional<char> Mnemonic(const char* text) {
  // Needs a character after the '&', so one at the very end is no mnemonic. "&File" and "文件(&F)"
  // both give 'f'. The cast to unsigned char is needed because tolower is not defined for negative
  // values, which bytes of UTF-8 can have as plain char.
  for (const char* c = text; c[0] != '\0' && c[1] != '\0'; ++c)
    if (c[0] == '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
  return std::nullopt;
}

// Counts the places where part starts: "%1 of %1" has two of "%1". The search goes on one
// character after each hit, so overlapping hits count too.
std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The lock-key indicators stay as printed on the keys.
bool KeptAsIs(UINT id) { return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL; }

class StringTwins : public testing::TestWithParam<const AfxResources*> {};

TEST_P(StringTwins, EveryStringHasATranslatedTwinWithTheSameFields) {
  const AfxResources& english = *GetParam();
  // Everything below reads through this pointer, so a missing table has to end the test here.
  ASSERT_NE(english.simplifiedChinese, nullptr);
  const std::map<UINT, std::string> englishTexts = ById(english.strings);
  const std::map<UINT, std::string> chineseTexts = ById(english.simplifiedChinese->strings);
  for (const auto& [id, text] : englishTexts) {
    const auto twin = chineseTexts.find(id);
    ASSERT_NE(twin, chineseTexts.end()) << "no twin for string " << id << " \"" << text << '"';
    EXPECT_FALSE(twin->second.empty()) << id;
    // A string of fields (the document's, a filter's) has as many in its
    // twin; prose ends with a line feed and wraps as its language does.
    if (!text.ends_with('\n')) {
      // The fields are separated by line feeds, and code that picks one by its position would get
      // the wrong text if the twin had more or fewer.
      EXPECT_EQ(Count(twin->second, "\n"), Count(text, "\n")) << "fields of string " << id;
    }
    // What a message names goes into the twin too.
    for (const char* placeholder : {"%1", "%2"})
      EXPECT_EQ(Count(twin->second, placeholder), Count(text, placeholder)) << placeholder << " in string " << id;
    if (!KeptAsIs(id)) {
      EXPECT_NE(twin->second, text) << "string " << id << " is not translated";
    }
  }
  // The other direction: an id that only the Chinese table has would otherwise go unnoticed.
  for (const auto& [id, text] : chineseTexts)
    EXPECT_TRUE(englishTexts.contains(id)) << "twin " << id << " \"" << text << "\" has no English string";
}

// Each test runs once for the program's own strings and once for the framework's, and the lambda
// puts which one into the test's name.
INSTANTIATE_TEST_SUITE_P(ProgramAndFramework, StringTwins, testing::Values(&speakResources, &afxFrameworkResources),
                         [](const auto& info) { return info.param == &speakResources ? "Program" : "Framework"; });

// A null chinese ends only this helper, and the calling test goes on with the next item. Two texts
// without a mnemonic compare as equal.
void ExpectTwinText(const char* english, const char* chinese, const std::string& where) {
  ASSERT_NE(chinese, nullptr) << where;
  EXPECT_STRNE(chinese, english) << where << " is not translated";
  EXPECT_EQ(Mnemonic(chinese), Mnemonic(english)) << where << ": \"" << chinese << '"';
}

TEST(MenuTwins, EveryItemHasATwinWithTheSameIdFlagsAndMnemonic) {
  ASSERT_NE(speakResources.simplifiedChinese, nullptr);
  const std::span<const AfxMenu> english = speakResources.menus;
  const std::span<const AfxMenu> chinese = speakResources.simplifiedChinese->menus;
  // Asserted, as are the sizes further down, because the loops use one index for both tables.
  ASSERT_EQ(chinese.size(), english.size());
  for (std::size_t m = 0; m < english.size(); ++m) {
    EXPECT_EQ(chinese[m].id, english[m].id);
    ASSERT_EQ(chinese[m].popups.size(), english[m].popups.size()) << "menu " << english[m].id;
    for (std::size_t p = 0; p < english[m].popups.size(); ++p) {
      const AfxPopupMenu& en = english[m].popups[p];
      const AfxPopupMenu& zh = chinese[m].popups[p];
      ExpectTwinText(en.text, zh.text, en.text);
      ASSERT_EQ(zh.items.size(), en.items.size()) << en.text;
      for (std::size_t i = 0; i < en.items.size(); ++i) {
        EXPECT_EQ(zh.items[i].id, en.items[i].id) << en.text << " item " << i;
        EXPECT_EQ(zh.items[i].flags, en.items[i].flags) << en.text << " item " << i;
        // An item without text needs a twin without text. It cannot go to ExpectTwinText, which
        // reads through both pointers.
        if (en.items[i].text == nullptr) {
          EXPECT_EQ(zh.items[i].text, nullptr) << en.text << " item " << i;
        } else {
          ExpectTwinText(en.items[i].text, zh.items[i].text, en.items[i].text);
        }
      }
    }
  }
}

TEST(DialogTwins, EveryDialogHasATwinLaidOutTheSame) {
  const std::span<const AfxDialogTemplate> english = speakResources.dialogs;
  const std::span<const AfxDialogTemplate> chinese = speakResources.simplifiedChinese->dialogs;
  ASSERT_EQ(chinese.size(), english.size());
  for (std::size_t d = 0; d < english.size(); ++d) {
    const AfxDialogTemplate& en = english[d];
    const AfxDialogTemplate& zh = chinese[d];
    EXPECT_EQ(zh.id, en.id);
    EXPECT_STRNE(zh.caption, en.caption);
    // Comparing tied tuples checks position and size in one go.
    EXPECT_EQ(std::tie(zh.x, zh.y, zh.cx, zh.cy), std::tie(en.x, en.y, en.cx, en.cy)) << en.caption;
    ASSERT_EQ(zh.items.size(), en.items.size()) << en.caption;
    for (std::size_t i = 0; i < en.items.size(); ++i) {
      const AfxDialogItem& a = en.items[i];
      const AfxDialogItem& b = zh.items[i];
      EXPECT_EQ(std::tie(b.kind, b.id, b.iconId, b.x, b.y, b.cx, b.cy),
                std::tie(a.kind, a.id, a.iconId, a.x, a.y, a.cx, a.cy))
          << en.caption << " item " << i;
      // Checked on its own because the comparison of the texts below is made only when both are
      // there.
      EXPECT_EQ(b.text == nullptr, a.text == nullptr) << en.caption << " item " << i;
      if (a.text != nullptr && b.text != nullptr) {
        EXPECT_STRNE(b.text, a.text) << en.caption << " item " << i;
      }
    }
  }
}

// Resources and language are global to the process, so they are set before each test and put back
// after it, whatever the test did.
class ChosenLanguage : public testing::Test {
 protected:
  void SetUp() override { AfxSetResources(&speakResources); }
  void TearDown() override {
    AfxUseSimplifiedChinese(false);
    AfxSetResources(nullptr);
  }
};

TEST_F(ChosenLanguage, ChineseTwinsAreFoundFirstAndTheImagesStillFound) {
  AfxUseSimplifiedChinese(true);
  EXPECT_EQ(LoadString(AFX_IDS_IDLEMESSAGE), "就绪");
  EXPECT_EQ(LoadString(AFX_IDS_OPENFILE), "打开");
  const AfxMenu* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  EXPECT_STREQ(menu->popups[0].text, "文件(&F)");
  ASSERT_NE(FindDialogResource(IDD_ABOUTBOX), nullptr);
  EXPECT_STREQ(FindDialogResource(IDD_ABOUTBOX)->caption, "关于 Salvoren 朗读");
  // Asked while Chinese is chosen: a bitmap or an icon must be found whether or not the Chinese
  // table has one.
  EXPECT_NE(FindBitmapResource(IDR_MAINFRAME), nullptr);
  EXPECT_NE(FindIconResource(IDR_MAINFRAME), nullptr);
}

// Does not choose a language itself, so it relies on TearDown having switched Chinese off if
// another test ran before.
TEST_F(ChosenLanguage, EnglishIsTheDefault) {
  EXPECT_EQ(LoadString(AFX_IDS_IDLEMESSAGE), "Ready");
  EXPECT_EQ(LoadString(AFX_IDS_OPENFILE), "File Open");
  EXPECT_STREQ(FindMenuResource(IDR_MAINFRAME)->popups[0].text, "&File");
  EXPECT_STREQ(FindDialogResource(IDD_ABOUTBOX)->caption, "About Salvoren Speak");
}

}  // namespace
