#include "platform/media/sound_file_type.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

std::optional<SoundFileType> SoundFileTypeOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return SoundFileType::Wave;
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, type] : {std::pair{".wav", SoundFileType::Wave},
                                   {".flac", SoundFileType::Flac},
                                   {".ogg", SoundFileType::OggVorbis},
                                   {".mp3", SoundFileType::Mp3}})
    if (extension == name) return type;
  return std::nullopt;
}
