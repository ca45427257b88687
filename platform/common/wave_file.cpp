#include "platform/common/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/common/paths.h"
#include "platform/common/wave_file_reader.h"

// A RIFF/WAVE file is "RIFF" <size> "WAVE" followed by chunks, each an id,
// a 32-bit little-endian size and that many bytes plus one pad byte when the
// size is odd. We need "fmt " (before "data") and "data"; anything else is
// skipped. A RIFF size that claims more than the file holds is tolerated
// when the chunks themselves fit, because some writers leave it stale.
//
// Samples may be 8-bit (unsigned, silence 0x80), 16-bit or 24-bit PCM, also
// inside a WAVE_FORMAT_EXTENSIBLE record whose subformat is PCM; all of them
// become 16-bit at load, which is what the mixer plays.

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMinSampleRate = 1000;
constexpr uint32_t kMaxSampleRate = 384000;
// The extensible record after the extra-size field: valid bits (2), channel
// mask (4), subformat GUID (16).
constexpr uint16_t kExtensibleExtraSize = 22;
// KSDATAFORMAT_SUBTYPE_PCM: the PCM format tag in the GUID's first field,
// then the fixed tail every "format tag as GUID" shares.
constexpr unsigned char kPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads the first bytes of a file of `fileSize` bytes: the whole file when
// decoding it, only its head when the samples are read later a piece at a
// time. Chunk sizes are checked against the whole file either way.
class Reader {
public:
  Reader(std::span<const std::byte> bytes, std::string_view name, uint64_t fileSize)
      : m_bytes(bytes), m_name(name), m_fileSize(fileSize) {}
  Reader(std::span<const std::byte> bytes, std::string_view name) : Reader(bytes, name, bytes.size()) {}

  [[noreturn]] void fail(const std::string& what) const { throw WaveError(std::string(m_name) + ": " + what); }

  uint64_t size() const { return m_fileSize; }
  // A header beyond the bytes read cannot be checked: such a file is refused
  // rather than read as zeros.
  void need(uint64_t at, uint64_t count) const {
    if (at + count > m_bytes.size())
      fail("header at offset " + std::to_string(at) + " lies past the first " + std::to_string(m_bytes.size()) +
           " bytes read");
  }
  unsigned byte(size_t at) const { return at < m_bytes.size() ? static_cast<unsigned>(m_bytes[at]) : 0u; }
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
  // A chunk id as text for a message: control and non-ASCII bytes are
  // written as \xNN, so a damaged file cannot put raw bytes on a terminal.
  std::string tagText(size_t at) const {
    std::string text;
    for (size_t i = 0; i < 4; ++i) {
      const unsigned c = byte(at + i);
      if (c >= 32 && c < 127 && c != '\\') {
        text += static_cast<char>(c);
      } else {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        text += escaped;
      }
    }
    return text;
  }

private:
  std::span<const std::byte> m_bytes;
  std::string_view m_name;
  uint64_t m_fileSize;
};

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bits = 0;
  uint32_t blockAlign() const { return channels * (bits / 8u); }
};

const char* formatName(uint16_t tag) {
  switch (tag) {
  case 2: return " (MS ADPCM)";
  case 3: return " (floating point)";
  case 6: return " (A-law)";
  case 7: return " (mu-law)";
  case 0x11: return " (IMA ADPCM)";
  case 0x55: return " (MP3)";
  default: return "";
  }
}

// Reads the fields after the 16-byte record of a non-PCM format: the extra
// size, checked against the chunk, and for the extensible record its
// subformat. Returns the effective format tag.
uint16_t readExtension(const Reader& in, size_t at, uint32_t size, uint16_t tag) {
  if (size < 18) in.fail("fmt chunk of format tag " + std::to_string(tag) + " is " + std::to_string(size) +
                         " bytes, too short for its extra-size field");
  const uint16_t extra = in.u16(at + 16);
  if (extra > size - 18)
    in.fail("fmt chunk extra size " + std::to_string(extra) + " runs past the chunk's " + std::to_string(size) +
            " bytes");
  if (tag != kFormatExtensible) return tag;
  if (extra < kExtensibleExtraSize)
    in.fail("extensible format has " + std::to_string(extra) + " extra bytes, needs " +
            std::to_string(kExtensibleExtraSize));
  for (size_t i = 0; i < sizeof kPcmSubformat; ++i)
    if (in.byte(at + 24 + i) != kPcmSubformat[i]) in.fail("extensible format's subformat is not PCM");
  return kFormatPcm;
}

Format readFormat(const Reader& in, size_t at, uint32_t size) {
  if (size < 16) in.fail("fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
  uint16_t tag = in.u16(at);
  const uint16_t channels = in.u16(at + 2);
  const uint32_t rate = in.u32(at + 4);
  const uint16_t blockAlign = in.u16(at + 12);
  const uint16_t bits = in.u16(at + 14);
  if (tag != kFormatPcm) tag = readExtension(in, at, size, tag);
  if (tag != kFormatPcm)
    in.fail("format tag " + std::to_string(tag) + formatName(tag) +
            " is not PCM (1); compressed samples are not supported");
  if (bits != 8 && bits != 16 && bits != 24)
    in.fail(std::to_string(bits) + " bits per sample, only 8, 16 and 24-bit PCM are supported");
  if (channels < 1 || channels > 2) in.fail(std::to_string(channels) + " channels, expected 1 or 2");
  if (rate < kMinSampleRate || rate > kMaxSampleRate)
    in.fail("sample rate " + std::to_string(rate) + " is out of range");
  const Format format{channels, rate, bits};
  if (blockAlign != format.blockAlign())
    in.fail("block align " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
            " channels of " + std::to_string(bits) + " bits");
  return format;
}

// One sample at `at` as 16-bit: 8-bit data is unsigned around 0x80, 24-bit
// data keeps its top 16 bits.
int16_t sample16(const Reader& in, size_t at, uint16_t bits) {
  switch (bits) {
  case 8: return static_cast<int16_t>((static_cast<int>(in.byte(at)) - 128) * 256);
  case 24: return static_cast<int16_t>(in.u16(at + 1));
  default: return static_cast<int16_t>(in.u16(at));
  }
}

// The format and where the samples are, once every chunk before them is
// checked: everything that can be wrong with a file shows up here.
struct DataChunk {
  Format format;
  uint64_t body = 0;
  uint32_t size = 0;
};

DataChunk findData(const Reader& in) {
  if (in.size() < 12) in.fail("file is " + std::to_string(in.size()) + " bytes, too short for a RIFF header");
  in.need(0, 12);
  if (!in.tagAt(0, "RIFF")) in.fail("not a RIFF file (starts with '" + in.tagText(0) + "')");
  if (!in.tagAt(8, "WAVE")) in.fail("RIFF type is '" + in.tagText(8) + "', expected 'WAVE'");

  std::optional<Format> format;
  uint64_t at = 12;
  while (at < in.size()) {
    if (in.size() - at < 8) in.fail("chunk header at offset " + std::to_string(at) + " is cut off");
    in.need(at, 8);
    const std::string id = in.tagText(at);
    const uint32_t size = in.u32(at + 4);
    const uint64_t body = at + 8;
    if (size > in.size() - body)
      in.fail("'" + id + "' chunk at offset " + std::to_string(at) + " claims " + std::to_string(size) +
              " bytes, but only " + std::to_string(in.size() - body) + " remain");
    if (in.tagAt(at, "fmt ")) {
      in.need(body, size);
      format = readFormat(in, body, size);
    } else if (in.tagAt(at, "data")) {
      if (!format) in.fail("data chunk comes before the fmt chunk");
      const uint32_t blockAlign = format->blockAlign();
      if (size % blockAlign != 0)
        in.fail("data chunk of " + std::to_string(size) + " bytes is not a whole number of " +
                std::to_string(blockAlign) + "-byte frames");
      if (size == 0) in.fail("data chunk holds no samples");
      return {*format, body, size};
    }
    // Chunks are padded to an even length; a missing final pad byte is harmless.
    at = body + size + (size & 1u);
  }
  in.fail(format ? "no data chunk" : "no fmt chunk");
}

std::vector<std::byte> readWaveBytes(const std::filesystem::path& path) {
  auto bytes = platform::readFileBytes(path);
  if (!bytes) throw WaveError(path.string() + ": cannot be read (missing file?)");
  return std::move(*bytes);
}

} // namespace

uint32_t WaveLayout::blockAlign() const { return channels * (bitsPerSample / 8u); }

WaveData parseWave(std::span<const std::byte> bytes, std::string_view name) {
  const Reader in(bytes, name);
  const DataChunk data = findData(in);
  const uint32_t sampleBytes = data.format.bits / 8u;
  WaveData wave;
  wave.channels = data.format.channels;
  wave.sampleRate = data.format.sampleRate;
  wave.samples.resize(data.size / sampleBytes);
  for (size_t i = 0; i < wave.samples.size(); ++i)
    wave.samples[i] = sample16(in, data.body + sampleBytes * i, data.format.bits);
  return wave;
}

WaveLayout readWaveLayout(std::span<const std::byte> head, uint64_t fileSize, std::string_view name) {
  const DataChunk data = findData(Reader(head, name, fileSize));
  return {data.format.channels, data.format.sampleRate, data.format.bits, data.body, data.size};
}

void convertSamples(std::span<const std::byte> raw, uint16_t bitsPerSample, std::span<int16_t> out) {
  const Reader in(raw, "");
  const size_t sampleBytes = bitsPerSample / 8u;
  const size_t count = std::min(out.size(), sampleBytes ? raw.size() / sampleBytes : 0);
  for (size_t i = 0; i < count; ++i) out[i] = sample16(in, sampleBytes * i, bitsPerSample);
}

WaveData loadWaveFile(const std::filesystem::path& path) { return parseWave(readWaveBytes(path), path.string()); }

void checkWaveFile(const std::filesystem::path& path) { WaveFileReader check(path); }

} // namespace platform
