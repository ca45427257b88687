#pragma once
#include <string>

#include "synth.h"

namespace sounds {

// 44.1 kHz 16-bit stereo PCM RIFF/WAVE bytes; samples are rounded and
// clamped to the 16-bit range.
std::string encodeWave(const Stereo& sound);

} // namespace sounds
