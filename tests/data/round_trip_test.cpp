// The shipped data read the way the program reads it: a sample text through
// the real dictionary loading and lookup, to units of the real voice bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "reader/speak_view.h"
#include "support/app_fixture.h"

namespace {

// Runs the shipped dictionary, font and voice bank through the program's own start-up and lookup.
// SetUp copies them into the fixture's folder before Start, then keeps the view. The number
// LookupSyllable returns ties the data together: it is a line index in speak.GB and must also be a
// unit index within speak.WAV.
const std::string kData = SPEAK_DATA_DIR;

// The pinyin prefix of each dictionary line, by line number.
std::vector<std::string> Syllables() {
  std::vector<std::string> syllables;
  std::istringstream lines(ReadFile(kData + "/speak.GB"));
  // A line without a space is kept whole, so positions go on matching line numbers.
  for (std::string line; std::getline(lines, line);) syllables.push_back(line.substr(0, line.find(' ')));
  return syllables;
}

class ShippedData : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"speak.GB", "speak.WAV", "song16.fon", "THANKS.WAV"})
      std::filesystem::copy_file(kData + "/" + name, f.exeDir + "/" + name);
    f.Start();
    ASSERT_TRUE(f.boxes.empty());
    view = f.view();
    ASSERT_NE(view->m_lpDict, nullptr);
  }

  AppFixture f;
  CSpeakView* view = nullptr;
};

TEST_F(ShippedData, SampleTextsReachTheirSyllables) {
  const auto syllables = Syllables();
  const std::map<std::string, std::string> known = {
      {"\xBE\xB2", "jing4"}, {"\xD2\xB9", "ye4"}, {"\xCB\xBC", "si1"}, {"\xB4\xB2", "chuang2"},
      {"\xC3\xF7", "ming2"}, {"\xD4\xC2", "yue4"}, {"\xB9\xE2", "guang1"}, {"\xCF\xE7", "xiang1"}};
  for (const auto& [character, pinyin] : known) {
    const int n = view->LookupSyllable(character.c_str());
    // Must stop the test here, since a negative number cast to size_t would be a huge index.
    ASSERT_GE(n, 0) << pinyin;
    EXPECT_EQ(syllables.at(static_cast<std::size_t>(n)), pinyin);
  }

  // Rounds down, so an incomplete last unit does not count: 6444 bytes would give 2.
  const std::size_t units = (std::filesystem::file_size(kData + "/speak.WAV") - 44) / 3200;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/samples")) {
    const std::string text = ReadFile(entry.path().string());
    int spoken = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Bytes 1 to 127 stand alone; any other starts a pair.
      if (static_cast<signed char>(text[i]) > 0) continue;
      // A lone last byte is paired with NUL instead of reading past the text.
      const char pair[3] = {text[i], i + 1 < text.size() ? text[i + 1] : '\0', '\0'};
      ++i;
      const bool hanzi = static_cast<BYTE>(pair[0]) >= 0xB0 && static_cast<BYTE>(pair[0]) <= 0xF7;
      const int n = view->LookupSyllable(pair);
      if (hanzi) {
        // i already stands on the second byte, so i - 1 names the first.
        EXPECT_GE(n, 0) << entry.path() << " at byte " << i - 1;
        EXPECT_LT(static_cast<std::size_t>(n), units) << "a unit of its own";
        ++spoken;
      }
    }
    // Without this a sample holding no such characters would pass unchecked.
    EXPECT_GT(spoken, 0) << entry.path();
  }
}

TEST_F(ShippedData, PunctuationIsSilent) {
  for (const char* mark : {"\xA3\xAC", "\xA1\xA3", "\xA3\xBF", "\xA3\xA1"})  // ， 。 ？ ！
    EXPECT_EQ(view->LookupSyllable(mark), -1);
}

}  // namespace
