#include "wave_writer.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

void putU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

int16_t toPcm(float v) {
  return static_cast<int16_t>(std::clamp<long>(std::lround(v * 32767.0), -32768, 32767));
}

} // namespace

std::string encodeWave(const Stereo& sound) {
  const auto dataBytes = static_cast<uint32_t>(sound.frames() * 4);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);  // PCM
  putU16(out, 2);
  putU32(out, static_cast<uint32_t>(kRate));
  putU32(out, static_cast<uint32_t>(kRate) * 4);
  putU16(out, 4);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (size_t i = 0; i < sound.frames(); ++i) {
    putU16(out, static_cast<uint16_t>(toPcm(sound.left[i])));
    putU16(out, static_cast<uint16_t>(toPcm(sound.right[i])));
  }
  return out;
}

} // namespace sounds
