// The sound file formats a rendering can be written in, named by the file's
// extension as people name them, and the wave stream for a pipe.
#pragma once

#include <optional>
#include <string>

enum class SoundFileType { Wave, WaveStream, Flac, OggVorbis, Mp3 };

// The type path's extension (any case) names; a name with no extension is
// a wave file. Empty for any other extension.
std::optional<SoundFileType> SoundFileTypeOf(const std::string& path);

// The extensions offered, for a refusal.
inline constexpr const char* kSoundFileExtensions = ".wav, .flac, .ogg (Vorbis) or .mp3, or none for WAV";
