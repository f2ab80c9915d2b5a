/*
 * Checks how a sound's type is told from its path and how a file's opening bytes are recognised as
 * sound. Both tests walk tables of literals, so they make no files and share no state.
 */
#include "platform/media/sound_file_type.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundFileTypeOf, TheExtensionInAnyCaseNamesTheFormat) {
  struct Case {
    const char* path;
    std::optional<SoundFileType> type;
  };
  // A name without an extension counts as a wave file, and a dot in a directory or at the start of
  // the name makes no extension. A bare trailing dot, by contrast, names no type.
  const Case cases[] = {
      {"out.wav", SoundFileType::Wave},       {"OUT.WAV", SoundFileType::Wave},
      {"out.FlAc", SoundFileType::Flac},      {"out.ogg", SoundFileType::OggVorbis},
      {"out.MP3", SoundFileType::Mp3},        {"/dev/null", SoundFileType::Wave},
      {"take.2/out", SoundFileType::Wave},    {".hidden", SoundFileType::Wave},
      {"out.opus", std::nullopt},             {"out.aiff", std::nullopt},
      {"out.wav.gz", std::nullopt},           {"out.", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundFileTypeOf(c.path), c.type) << c.path;
}

// An OUT that exists is replaced only when it starts as a sound file does.
TEST(StartsLikeSoundFile, TheFormatsOfferedAndNothingElse) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view head;
    bool sound;
  };
  // The sv suffix keeps the zero bytes inside a head, where a plain C string would end. RIFF alone
  // is not enough, since other containers share it: WAVE has to follow the size.
  const Case cases[] = {
      {"RIFF\x24\0\0\0WAVEfmt "sv, true},  {"RF64\xFF\xFF\xFF\xFFWAVEds64"sv, true},
      {"fLaC\0\0\0\x22"sv, true},          {"OggS\0\x02"sv, true},
      {"ID3\x04\0"sv, true},                {"\xFF\xFB\x90\x64"sv, true},  // MPEG-1 layer III
      {"\xFF\xF3\x40"sv, true},             // MPEG-2 layer III
      {"RIFF\x24\0\0\0AVI LIST"sv, false},  {"RIFF"sv, false},
      {"\xFF\xE1"sv, false},                 // the reserved layer
      {"\xFF\xD8\xFF\xE0"sv, false},        // a JPEG
      {"all: speak\n"sv, false},             {"\xB4\xBA\xCF\xFE"sv, false},  // a GB2312 text
      {""sv, false},                          {"\xFF"sv, false},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsLikeSoundFile(c.head), c.sound) << testing::PrintToString(std::string(c.head));
}

}  // namespace
