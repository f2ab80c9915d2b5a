// A sound made faster or slower with its pitch kept, through Sonic.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/audio_output.h"
#include "platform/media/mmsystem.h"

// samples (whole frames in format) played at percent of their pace: about
// 100 / percent times as long, every sample of them heard. At kNormalSpeed
// they come back as they are.
std::vector<std::uint8_t> TimeStretch(const AudioFormat& format, std::vector<std::uint8_t> samples, int percent);
