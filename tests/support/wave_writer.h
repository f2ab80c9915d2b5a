// Small PCM wave files for tests.
#pragma once

#include <cstdint>
#include <string>

// 8-bit unsigned mono at 11025 Hz holding dataBytes bytes of sound, each
// byte the index of its 3200-byte unit (so units can be told apart).
void WriteUnitBank(const std::string& path, std::size_t dataBytes);
