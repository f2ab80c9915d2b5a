// The header of a WAV stream to a pipe, whose length nobody knows when it
// starts: both size fields are 0xFFFFFFFF, as streaming tools write them.
// libsndfile cannot write a wave file to a pipe, so these 44 bytes are the
// one piece of RIFF the program writes itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct WaveStreamFormat {
  int rate;
  int channels;
  std::size_t blockAlign;  // bytes of one frame
  bool floatSamples;       // IEEE float, else integer PCM
};

std::array<std::uint8_t, 44> WaveStreamHeader(const WaveStreamFormat& format);
