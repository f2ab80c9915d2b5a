// The reading loop reading by word: a syllable with no cell of its own, the
// silent cells of a number, the word file read at the first Play, and the
// Readings setting.
#include <gtest/gtest.h>

#include "frame/main_frame.h"
#include "platform/framework/status_bar.h"
#include "reader/speak_view.h"
#include "res/resource.h"
#include "support/narrator.h"

namespace {

#define YI "\xD2\xBB"   // 一
#define BAI "\xB0\xD9"  // 百

// Units 0 一, 1 百, 2 X0, 3 X1, each a syllable of its own.
const std::string kDictionary = "yi1 " YI "\r\nbai3 " BAI "\r\na1 " X0 "\r\na2 " X1 "\r\n";
const std::string kWordFile = "SALVOREN-WORDS 1 9000\r\nT 0 - - - -\r\nT - - 1 - -\r\nT 2 - - - -\r\nT 3 - - - -\r\n";

std::string StatusText(const Narrator& n) {
  CStatusBar* bar = n.f.frame()->GetMessageBar();
  return bar != nullptr ? bar->GetPaneText(0) : std::string();
}

struct Reading {
  std::vector<Heard> heard;
  std::vector<int> scrolled;  // after each unit started
};

Reading Read(Narrator& n, const std::string& text) {
  Reading r;
  n.PutMarker();
  n.Narrate(text, [&](std::size_t) { r.scrolled.push_back(n.Scrolled()); });
  r.heard = n.heard;
  return r;
}

TEST(ReadingLoopByWord, ANumbersSyllablesAndSilentCellsAddNoPause) {
  Narrator n(4 * 3200, std::string(87 * 3008, '\0'), kDictionary);
  n.f.PutFile("speak.WRD", kWordFile);
  const Reading r = Read(n, "100" X0);
  // 一 with the "1", 百 with no cell, the zeros shown at once, X0 without waiting.
  EXPECT_EQ(r.heard, (std::vector<Heard>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(r.scrolled, (std::vector<int>{9, 9, 9 + 9 + 9 + 18}));
  EXPECT_FALSE(n.Narrating());
}

TEST(ReadingLoopByWord, TheWordFileIsReadAtTheFirstPlayNotAtStartUp) {
  Narrator n(4 * 3200, std::string(87 * 3008, '\0'), kDictionary);
  // Put there after start-up: read all the same.
  n.f.PutFile("speak.WRD", kWordFile);
  EXPECT_FALSE(n.view()->m_bWordsTried);
  n.Narrate("1" X0);
  EXPECT_TRUE(n.view()->m_words.has_value());
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {2, 0}}));
}

struct FallbackCase {
  const char* name;
  const char* readings;   // the profile's setting; null: none
  const char* wordFile;   // null: missing
  const char* status;     // the message pane after Play
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class ReadingByCharacter : public testing::TestWithParam<FallbackCase> {};

TEST_P(ReadingByCharacter, LeavesDigitsSilentAsBefore) {
  const FallbackCase& c = GetParam();
  const std::string profile = c.readings != nullptr ? std::string("[Salvoren]\nReadings=") + c.readings + "\n" : "";
  Narrator n(4 * 3200, std::string(87 * 3008, '\0'), kDictionary, profile);
  if (c.wordFile != nullptr) n.f.PutFile("speak.WRD", c.wordFile);
  n.f.frame()->SetMessageText("");
  n.Play("100" X0);
  AppFixture::Settle();
  EXPECT_EQ(StatusText(n), c.status);
  while (n.Narrating()) n.FinishUnit();
  EXPECT_EQ(n.heard, (std::vector<Heard>{{2, 300}})) << "the digits are silent and pause";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingByCharacter,
    testing::Values(FallbackCase{"NoWordFile", nullptr, nullptr, "No word file: reading by character"},
                    FallbackCase{"BrokenWordFile", nullptr, "SALVOREN-WORDS 1 9000\r\nT 0\r\n",
                                 "No word file: reading by character"},
                    FallbackCase{"SettingCharacters", "Characters", kWordFile.c_str(), ""},
                    FallbackCase{"SettingInAnyCase", "characters", kWordFile.c_str(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
