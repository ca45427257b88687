#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

// A damaged or unreadable wave file; the message names the file and the fault.
class WaveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Decoded 16-bit PCM: interleaved samples, `channels` per frame.
struct WaveData {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;

  uint32_t blockAlign() const { return channels * 2u; }
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  size_t byteLength() const { return samples.size() * 2; }
};

// Reads a RIFF/WAVE file held in memory: 8, 16 or 24-bit PCM (plain or
// extensible), one or two channels, converted to 16-bit; compressed formats
// are refused. Unknown chunks are skipped; every chunk size is checked
// against the bytes that are really there. Throws WaveError("<name>: <what
// is wrong>"), quoting file bytes with control characters escaped.
WaveData parseWave(std::span<const std::byte> bytes, std::string_view name);

// How a file's samples are stored and where, from its head: for a file that
// is read a piece at a time (WaveFileReader) rather than decoded whole.
struct WaveLayout {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  uint64_t dataOffset = 0;
  uint32_t dataBytes = 0;

  uint32_t blockAlign() const;
  size_t frames() const { return dataBytes / blockAlign(); }
};

// Checks a file's chunks as checkWave does, from its first bytes (`head`) and
// its whole size. A header lying past `head` is a WaveError too.
WaveLayout readWaveLayout(std::span<const std::byte> head, uint64_t fileSize, std::string_view name);

// Converts raw samples of `bitsPerSample` to 16-bit as parseWave does, as many
// as both spans hold.
void convertSamples(std::span<const std::byte> raw, uint16_t bitsPerSample, std::span<int16_t> out);

// Reads and parses a file; a missing file is a WaveError naming it too.
WaveData loadWaveFile(const std::filesystem::path& path);
// Checks a file as loadWaveFile does, reading only its head and size and
// keeping nothing.
void checkWaveFile(const std::filesystem::path& path);

} // namespace platform
