// The sound file formats a rendering can be written in, named by the file's
// extension as people name them, and the wave stream for a pipe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class SoundFileType { Wave, WaveStream, Flac, OggVorbis, Mp3 };

// The type path's extension (any case) names; a name with no extension is
// a wave file. Empty for any other extension.
std::optional<SoundFileType> SoundFileTypeOf(const std::string& path);

// Whether head, a file's first bytes (kSoundFileHeadBytes of them, or the
// whole file when shorter), starts as a sound file of a format offered does:
// RIFF or RF64 WAVE, fLaC, OggS, an ID3 tag or an MPEG audio frame.
inline constexpr std::size_t kSoundFileHeadBytes = 12;
bool StartsLikeSoundFile(std::string_view head);

// The extensions offered, for a refusal.
inline constexpr const char* kSoundFileExtensions = ".wav, .flac, .ogg (Vorbis) or .mp3, or none for WAV";
