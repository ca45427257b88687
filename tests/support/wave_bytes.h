/*
 * The pieces nest as strings: a format body and samples go into waveChunk, and the joined chunks
 * go into riffWave. pcmWave does all of this for a plain 16-bit file, while a test that wants
 * damage calls the inner builders with a false size or alignment.
 */
#pragma once
// Builders for RIFF/WAVE bytes, good and deliberately damaged, for the
// sound tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 becomes 34 12.
inline void putU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

inline void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One chunk; `claimedSize` overrides the size field to fake damage.
inline std::string waveChunk(std::string_view id, std::string_view body,
                             std::optional<uint32_t> claimedSize = std::nullopt) {
  // `id` must be four characters, hence the trailing space in "fmt ".
  std::string out(id);
  putU32(out, claimedSize.value_or(static_cast<uint32_t>(body.size())));
  out += body;
  // RIFF chunks start on even offsets. The pad byte isn't counted in the size field: a 3-byte body
  // claims 3 but takes up 4.
  if (body.size() % 2) out += '\0';
  return out;
}

inline std::string fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                           std::optional<uint16_t> blockAlign = std::nullopt) {
  // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4. An overriding value also changes
  // the byte rate written below.
  const uint16_t align = blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8));
  std::string out;
  putU16(out, tag);
  putU16(out, channels);
  putU32(out, rate);
  putU32(out, rate * align);
  putU16(out, align);
  putU16(out, bits);
  return out;
}

// A WAVE_FORMAT_EXTENSIBLE record whose subformat GUID carries `subformatTag`
// (1 = PCM, 3 = float).
inline std::string extensibleFmtBody(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subformatTag = 1) {
  std::string out = fmtBody(0xFFFE, channels, rate, bits);
  // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
  putU16(out, 22);
  putU16(out, bits);
  // Speaker mask: 3 is front left plus front right, 4 is front centre.
  putU32(out, channels == 2 ? 3u : 4u);
  putU16(out, subformatTag);
  // The explicit length keeps the embedded zero bytes, at which a plain literal would end. With
  // the tag's two bytes these 14 complete the GUID.
  out += std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  return out;
}

inline std::string riffWave(std::string_view chunks) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of "WAVE".
  putU32(out, static_cast<uint32_t>(4 + chunks.size()));
  out += "WAVE";
  out += chunks;
  return out;
}

// `frames` frames of a square wave at +-`amplitude`, 16-bit PCM.
inline std::string pcmSamples(uint16_t channels, size_t frames, int16_t amplitude = 8000) {
  std::string out;
  // The sign flips every 50 frames, starting negative, so one period is 100 frames: 441 Hz at a
  // rate of 44100.
  for (size_t i = 0; i < frames; ++i)
    for (uint16_t c = 0; c < channels; ++c)
      putU16(out, static_cast<uint16_t>((i / 50) % 2 ? amplitude : -amplitude));
  return out;
}

inline std::string pcmWave(uint16_t channels, uint32_t rate, size_t frames, int16_t amplitude = 8000) {
  return riffWave(waveChunk("fmt ", fmtBody(1, channels, rate, 16)) +
                  waveChunk("data", pcmSamples(channels, frames, amplitude)));
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace test_support
