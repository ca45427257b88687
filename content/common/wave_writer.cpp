/*
 * Serialises a sound into one in-memory string: a 44-byte header, then the samples interleaved
 * frame by frame.
 */
#include "content/common/wave_writer.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

// Low byte first, whatever the host's byte order: 0x1234 is written as 34 12.
void putU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

void putSample(std::string& out, float v) {
  putU16(out, static_cast<uint16_t>(std::clamp<long>(std::lround(v * 32767.0), -32768, 32767)));
}

} // namespace

std::string encodeWave(const Stereo& sound, uint32_t sampleRate, uint16_t channels) {
  const uint32_t blockAlign = channels * 2u;
  const auto dataBytes = static_cast<uint32_t>(sound.frames() * blockAlign);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The size counts what follows this field: the 44 header bytes less the first 8, plus the data.
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);  // PCM
  putU16(out, channels);
  putU32(out, sampleRate);
  putU32(out, sampleRate * blockAlign);
  putU16(out, blockAlign);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (size_t i = 0; i < sound.frames(); ++i) {
    if (channels == 1) {
      putSample(out, 0.5f * (sound.left[i] + sound.right[i]));
    } else {
      putSample(out, sound.left[i]);
      putSample(out, sound.right[i]);
    }
  }
  return out;
}

} // namespace sounds
