/*
 * Decodes 16-bit PCM WAVE data, mono or stereo, into samples, and raises WaveError with the
 * source's name for input it refuses. The loader reads the whole file into memory and hands it to
 * the parser, which checks the RIFF header and then walks the chunks in file order. The format
 * chunk is validated and remembered until the data chunk needs it. Parsing ends at the first data
 * chunk, so whatever follows it is not examined.
 */
#include "platform/vorla/wave_file.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/common/paths.h"

// A RIFF/WAVE file is "RIFF" <size> "WAVE" followed by chunks, each an id,
// a 32-bit little-endian size and that many bytes plus one pad byte when the
// size is odd. We need "fmt " (before "data") and "data"; anything else is
// skipped. A RIFF size that claims more than the file holds is tolerated
// when the chunks themselves fit, because some writers leave it stale.

namespace vorla_platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMinSampleRate = 1000;
constexpr uint32_t kMaxSampleRate = 384000;

// Little-endian access to the bytes by offset. It holds views only, so both the bytes and the name
// must outlive it. Reads past the end yield 0 instead of failing, which means a caller has to
// check lengths itself to notice a truncated file.
class Reader {
public:
  Reader(std::span<const std::byte> bytes, std::string_view name) : m_bytes(bytes), m_name(name) {}

  [[noreturn]] void fail(const std::string& what) const { throw WaveError(std::string(m_name) + ": " + what); }

  size_t size() const { return m_bytes.size(); }
  uint16_t u16(size_t at) const {
    return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
  }
  uint32_t u32(size_t at) const {
    return static_cast<uint32_t>(byte(at)) | static_cast<uint32_t>(byte(at + 1)) << 8 |
           static_cast<uint32_t>(byte(at + 2)) << 16 | static_cast<uint32_t>(byte(at + 3)) << 24;
  }
  bool tagAt(size_t at, const char* tag) const {
    return at + 4 <= m_bytes.size() && std::memcmp(m_bytes.data() + at, tag, 4) == 0;
  }
  // Unprintable bytes become '?' to keep error messages readable, so the result suits messages but
  // not comparisons; tagAt compares the raw bytes.
  std::string tagText(size_t at) const {
    std::string text;
    for (size_t i = 0; i < 4; ++i) {
      const unsigned c = byte(at + i);
      text += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
    }
    return text;
  }
  const std::byte* data(size_t at) const { return m_bytes.data() + at; }

private:
  unsigned byte(size_t at) const { return at < m_bytes.size() ? static_cast<unsigned>(m_bytes[at]) : 0u; }

  std::span<const std::byte> m_bytes;
  std::string_view m_name;
};

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
};

// The caller has already checked that size bytes are present, so a size of 16 covers every field
// read here. Longer chunks are accepted and their extra bytes ignored.
Format readFormat(const Reader& in, size_t at, uint32_t size) {
  if (size < 16) in.fail("fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
  const uint16_t tag = in.u16(at);
  const uint16_t channels = in.u16(at + 2);
  const uint32_t rate = in.u32(at + 4);
  const uint16_t blockAlign = in.u16(at + 12);
  const uint16_t bits = in.u16(at + 14);
  if (tag != kFormatPcm) in.fail("format tag " + std::to_string(tag) + " is not PCM (1)");
  if (bits != 16) in.fail(std::to_string(bits) + " bits per sample, only 16-bit PCM is supported");
  if (channels < 1 || channels > 2) in.fail(std::to_string(channels) + " channels, expected 1 or 2");
  if (rate < kMinSampleRate || rate > kMaxSampleRate)
    in.fail("sample rate " + std::to_string(rate) + " is out of range");
  // With 16-bit samples a frame takes 2 bytes in mono and 4 in stereo.
  if (blockAlign != channels * 2)
    in.fail("block align " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
            " channels of 16 bits");
  return {channels, rate};
}

} // namespace

WaveData parseWave(std::span<const std::byte> bytes, std::string_view name) {
  const Reader in(bytes, name);
  if (in.size() < 12) in.fail("file is " + std::to_string(in.size()) + " bytes, too short for a RIFF header");
  if (!in.tagAt(0, "RIFF")) in.fail("not a RIFF file (starts with '" + in.tagText(0) + "')");
  if (!in.tagAt(8, "WAVE")) in.fail("RIFF type is '" + in.tagText(8) + "', expected 'WAVE'");

  std::optional<Format> format;
  size_t at = 12;
  // Each pass handles one chunk and steps over its body and pad byte. A 5-byte chunk at offset 12
  // has its body at 20, so the next header is at 26. If the final pad byte is absent, the offset
  // lands one past the end and the loop simply stops.
  while (at < in.size()) {
    if (in.size() - at < 8) in.fail("chunk header at offset " + std::to_string(at) + " is cut off");
    const std::string id = in.tagText(at);
    const uint32_t size = in.u32(at + 4);
    const size_t body = at + 8;
    // Comparing with the bytes left avoids computing body + size, which could wrap where size_t
    // has 32 bits. The header check above keeps the subtraction from going below zero.
    if (size > in.size() - body)
      in.fail("'" + id + "' chunk at offset " + std::to_string(at) + " claims " + std::to_string(size) +
              " bytes, but only " + std::to_string(in.size() - body) + " remain");
    if (in.tagAt(at, "fmt ")) {
      // If several format chunks precede the data, the last one counts.
      format = readFormat(in, body, size);
    } else if (in.tagAt(at, "data")) {
      if (!format) in.fail("data chunk comes before the fmt chunk");
      const uint32_t blockAlign = format->channels * 2u;
      // In stereo, 10 bytes are refused, while 12 bytes make 3 frames.
      if (size % blockAlign != 0)
        in.fail("data chunk of " + std::to_string(size) + " bytes is not a whole number of " +
                std::to_string(blockAlign) + "-byte frames");
      if (size == 0) in.fail("data chunk holds no samples");
      WaveData wave;
      wave.channels = format->channels;
      wave.sampleRate = format->sampleRate;
      // The count covers both channels, interleaved as in the file: those 12 stereo bytes become 6
      // samples.
      wave.samples.resize(size / 2);
      for (size_t i = 0; i < wave.samples.size(); ++i)
        wave.samples[i] = static_cast<int16_t>(in.u16(body + 2 * i));
      return wave;
    }
    // Chunks are padded to an even length; a missing final pad byte is harmless.
    at = body + size + (size & 1u);
  }
  // Reached when the chunks run out before any data chunk. fail() does not return, so no value is
  // needed here.
  in.fail(format ? "no data chunk" : "no fmt chunk");
}

WaveData loadWaveFile(const std::filesystem::path& path) {
  const auto bytes = platform::readFileBytes(path);
  // An unreadable file raises the same exception type as a malformed one, so callers can handle
  // both together.
  if (!bytes) throw WaveError(path.string() + ": cannot be read (missing file?)");
  // The temporary string lives until parseWave returns, long enough for the view that Reader
  // keeps.
  return parseWave(*bytes, path.string());
}

} // namespace vorla_platform
