#pragma once
#include <cstdint>
#include <string>

#include "content/common/synth.h"

namespace sounds {

// 16-bit PCM RIFF/WAVE bytes of `sound`, whose frames are at `sampleRate`;
// samples are rounded and clamped to the 16-bit range. One channel writes
// the average of left and right.
std::string encodeWave(const Stereo& sound, uint32_t sampleRate = static_cast<uint32_t>(kRate),
                       uint16_t channels = 2);

} // namespace sounds
