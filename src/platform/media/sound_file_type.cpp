/*
 * Recognises sound files in two independent ways: by the first bytes of their content, and by the
 * file name's extension.
 */
#include "platform/media/sound_file_type.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

bool StartsLikeSoundFile(std::string_view head) {
  if ((head.starts_with("RIFF") || head.starts_with("RF64")) && head.size() >= 12 && head.substr(8, 4) == "WAVE")
    return true;
  if (head.starts_with("fLaC") || head.starts_with("OggS") || head.starts_with("ID3")) return true;
  // An MPEG audio frame: eleven sync bits, then a layer other than the reserved one.
  if (head.size() < 2) return false;
  // Unsigned, since 0xFF in a signed char would compare as -1. The bytes FF FB pass, as FB & 06 is
  // 02; FF F1 fails, as F1 & 06 is 0.
  const auto first = static_cast<unsigned char>(head[0]), second = static_cast<unsigned char>(head[1]);
  return first == 0xFF && (second & 0xE0) == 0xE0 && (second & 0x06) != 0;
}

std::optional<SoundFileType> SoundFileTypeOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // A leading dot alone makes no extension, so a file named just .mp3 counts as Wave, while
  // take.MP3 gives Mp3.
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
