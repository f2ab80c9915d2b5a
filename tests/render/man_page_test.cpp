// The manual page names speak-render's options as the option table does:
// every option of the table, and no option the table lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/render_options.h"

namespace {

// A roff request's arguments: words, or "quoted" words holding spaces.
std::vector<std::string> Arguments(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    const bool quoted = line[i] == '"';
    const std::size_t start = quoted ? i + 1 : i;
    const std::size_t end = line.find(quoted ? '"' : ' ', start);
    args.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    i = end == std::string::npos ? end : end + (quoted ? 1 : 0);
  }
  return args;
}

// A font request's line as the reader sees it: ".BI \-f " TEXT"" is "-f TEXT".
std::string Shown(const std::string& line) {
  const std::string request = line.substr(0, line.find(' '));
  // .B and .I set their words in one font, space apart; .BI, .BR and the
  // like alternate fonts between words set close together.
  const bool oneFont = request == ".B" || request == ".I";
  std::string shown;
  for (const std::string& arg : Arguments(line)) {
    if (oneFont && !shown.empty()) shown += ' ';
    shown += arg;
  }
  std::string plain;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else if (shown.compare(i, 2, "\\f") == 0 && i + 2 < shown.size()) {
      i += 2;  // a font change inside a word
    } else {
      plain += shown[i];
    }
  }
  return plain;
}

// The tags of the OPTIONS section: each line after a .TP.
std::set<std::string> OptionTags(const std::string& page) {
  std::istringstream lines(page);
  std::set<std::string> tags;
  bool inOptions = false;
  bool tagNext = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) {
      inOptions = line == ".SH OPTIONS";
      continue;
    }
    if (!inOptions) continue;
    if (tagNext) tags.insert(Shown(line));
    tagNext = line == ".TP";
  }
  return tags;
}

const std::string kManPage = SPEAK_SOURCE_DIR "/packaging/man/salvoren-speak-render.1";

TEST(ManPage, TagsReadAsTheReaderSeesThem) {
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {".BI \\-f \" TEXT\"", "-f TEXT"},
      {".BR \\-h \", \" \\-\\-help", "-h, --help"},
      {".B \\-\\-version", "--version"},
      {".B \\-s \\-\\-speed", "-s --speed"},
      {".BI \"\\-s, \\-\\-speed \" PERCENT", "-s, --speed PERCENT"},
      {".BR \\-\\-readings \" \\fIwords\\fR|\\fIcharacters\"", "--readings words|characters"},
      {".I TEXT", "TEXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.line), c.shown) << c.line;
}

TEST(ManPage, OptionsAreTheTablesOptions) {
  std::ifstream file(kManPage);
  ASSERT_TRUE(file) << kManPage;
  const std::string page{std::istreambuf_iterator<char>(file), {}};
  const std::set<std::string> tags = OptionTags(page);
  ASSERT_FALSE(tags.empty()) << "no OPTIONS section with .TP tags in " << kManPage;

  std::set<std::string> labels;
  for (const RenderOption& option : kRenderOptions) {
    labels.insert(OptionLabel(option));
    EXPECT_TRUE(tags.contains(OptionLabel(option))) << "the manual page lacks " << OptionLabel(option);
  }
  for (const std::string& tag : tags) {
    if (tag.starts_with("-")) {
      EXPECT_TRUE(labels.contains(tag)) << "the table lacks the manual's " << tag;
    }
  }
}

}  // namespace
