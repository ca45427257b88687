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

// Checks bytes as parseWave does, without converting the samples: for files
// that must be sound now but are only played later.
void checkWave(std::span<const std::byte> bytes, std::string_view name);

// Reads and parses a file; a missing file is a WaveError naming it too.
WaveData loadWaveFile(const std::filesystem::path& path);
// Reads and checks a file as loadWaveFile does, keeping nothing.
void checkWaveFile(const std::filesystem::path& path);

} // namespace platform
