#include "platform/media/sound_file_type.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundFileTypeOf, TheExtensionInAnyCaseNamesTheFormat) {
  struct Case {
    const char* path;
    std::optional<SoundFileType> type;
  };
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

}  // namespace
