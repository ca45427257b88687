/*
 * Converts record texts to and from their enciphered file form, moves them to and from disk, and
 * splits them into fields. RecordFile::write enciphers a text and hands the bytes to the
 * background writer when one is set, or else writes them itself; read flushes that writer first,
 * then loads and deciphers. Damage is returned in RecordText rather than thrown, and the caller
 * chooses whether to pass it to reportDamage, which shares a set of already reported paths with
 * write and clearDamage. RecordFieldReader works by position alone, so fields must be read in the
 * order they were written.
 */
#include "nibbla/world/record_file.h"

#include <nettle/des.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>

#include "nibbla/world/text_tokens.h"
#include "platform/common/paths.h"

namespace nibbla {
namespace {

// The DES block size. The length byte at index 7 and the count of padding bytes depend on it.
constexpr size_t kBlock = 8;
constexpr size_t kCrcSize = 4;
constexpr size_t kReadChunk = 10240;

using Block = std::array<uint8_t, kBlock>;

// One key schedule serves both directions, and both work in place on the block.
class DesKey {
public:
  explicit DesKey(const RecordKey& key) {
    // des_set_key only refuses the weak keys, which no letter key is.
    [[maybe_unused]] const int usable = des_set_key(&m_ctx, key.data());
    assert(usable && "a DES weak key: choose other letters");
  }
  void encipher(Block& block) const { des_encrypt(&m_ctx, kBlock, block.data(), block.data()); }
  void decipher(Block& block) const { des_decrypt(&m_ctx, kBlock, block.data(), block.data()); }

private:
  des_ctx m_ctx{};
};

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t i = 0; i < 256; ++i) {
      // Each entry is the register after one byte has been shifted through it. For i = 1, seven
      // shifts give 0x80000000 and the eighth drops that bit and leaves the polynomial,
      // 0x04C11DB7.
      uint32_t crc = i << 24;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
      entries[i] = crc;
    }
    return entries;
  }();
  return table;
}

// The file's bytes, or nothing when it cannot be opened. A file above the
// size limit gives its first kMaxRecordFileSize + 1 bytes, never more.
std::optional<std::string> readLimited(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[kReadChunk];
  // The size is tested before each chunk, so the result can pass the limit by part of a chunk:
  // 1638 chunks make 16773120 bytes, still below 16777216, and one more may bring it to 16783360.
  // The caller only needs to see that the limit was passed.
  while (bytes.size() <= kMaxRecordFileSize) {
    in.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
    // A short last read also sets the fail state, so its bytes are appended before this test.
    if (!in) break;
  }
  // A read error partway gives nothing, so a partial file is not mistaken for a whole one.
  if (in.bad()) return std::nullopt;
  return bytes;
}

} // namespace

// On failure the key is left untouched.
bool parseRecordKey(std::string_view letters, RecordKey& key) {
  if (letters.size() != 7 || !std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return false;
  std::copy(letters.begin(), letters.end(), key.begin());
  key[7] = 0;
  return true;
}

RecordKey recordKeySetting(std::ostream& messages) {
  const char* value = std::getenv(kRecordKeyVariable);
  RecordKey key = kDefaultRecordKey;
  // An unset variable selects the built-in key silently; one set to an empty text is reported.
  if (value && !parseRecordKey(value, key)) {
    messages << kRecordKeyVariable << " must be seven lowercase letters (a-z); using the built-in key\n";
    key = kDefaultRecordKey;
  }
  return key;
}

uint32_t crc32Bzip2(std::string_view bytes) {
  const auto& table = crcTable();
  uint32_t crc = 0xFFFFFFFFu;
  // The register's top byte, mixed with the next text byte, picks the table entry. An empty text
  // gives 0, since the initial value is simply inverted.
  for (const char c : bytes) crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<uint8_t>(c)) & 0xFF];
  return ~crc;
}

// The random source and the stream are kept by reference and must outlive this object.
RecordFile::RecordFile(const RecordKey& key, platform::Random& padding, std::ostream& messages)
    : m_key(key), m_padding(padding), m_messages(messages) {}

std::string RecordFile::encipher(std::string_view text) {
  const DesKey des(m_key);
  std::string out;
  out.reserve(text.size() - text.size() % kBlock + kBlock + kCrcSize);
  Block chain{};
  // Whole blocks of text, then one short block (or, after a whole number of
  // blocks, a block of padding) whose byte 7 holds its text length.
  for (size_t start = 0; start <= text.size(); start += kBlock) {
    const size_t length = std::min(kBlock, text.size() - start);
    Block block;
    // An empty tail has nothing to copy, and an empty view may hold a null pointer.
    if (length > 0) std::memcpy(block.data(), text.data() + start, length);
    for (size_t i = length; i < kBlock; ++i) block[i] = static_cast<uint8_t>(m_padding.next());
    // Must follow the padding loop, which also fills byte 7.
    if (length < kBlock) block[7] = static_cast<uint8_t>(length);
    // Chaining comes before the cipher: each block is mixed with the previous enciphered one, so
    // equal text blocks do not give equal output.
    for (size_t i = 0; i < kBlock; ++i) block[i] ^= chain[i];
    des.encipher(block);
    out.append(reinterpret_cast<const char*>(block.data()), kBlock);
    chain = block;
    if (length < kBlock) break;
  }
  // Taken over the text alone, without padding, and appended unenciphered.
  const uint32_t crc = crc32Bzip2(text);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((crc >> shift) & 0xFF);
  return out;
}

RecordText RecordFile::decipher(std::string_view file) const {
  RecordText result;
  result.found = true;
  if (file.size() < kBlock + kCrcSize) {
    result.problem = "shorter than one block and its checksum";
    return result;
  }
  // Rounds down to whole blocks: 20 bytes give 16, and so do 22, whose odd size is reported
  // further down.
  const size_t cipherLength = (file.size() - kCrcSize) / kBlock * kBlock;
  const DesKey des(m_key);
  std::string plain(cipherLength, '\0');
  Block chain{};
  for (size_t start = 0; start < cipherLength; start += kBlock) {
    Block block;
    std::memcpy(block.data(), file.data() + start, kBlock);
    // Deciphering overwrites the block, yet the next round needs its enciphered form as the chain.
    const Block cipher = block;
    des.decipher(block);
    for (size_t i = 0; i < kBlock; ++i) plain[start + i] = static_cast<char>(block[i] ^ chain[i]);
    chain = cipher;
  }
  // Read as signed, so a byte such as 200 becomes -56. With 16 deciphered bytes and a length byte
  // of 2 the text has 16 - 8 + 2 = 10 bytes.
  const int lastLength = static_cast<int8_t>(plain[cipherLength - 1]);
  const long long textLength = static_cast<long long>(cipherLength) - static_cast<long long>(kBlock) + lastLength;
  if (textLength < 0 || textLength > static_cast<long long>(cipherLength)) {
    // Not our envelope (another key, or no envelope at all): the raw bytes.
    result.text.assign(file);
    result.problem = "not enciphered with this game's key (length byte " + std::to_string(lastLength) + ")";
    return result;
  }
  plain.resize(static_cast<size_t>(textLength));
  result.text = std::move(plain);
  const uint8_t* stored = reinterpret_cast<const uint8_t*>(file.data() + file.size() - kCrcSize);
  // The top byte is widened before its shift, so a set high bit does not land in a signed int.
  const uint32_t storedCrc = stored[0] | stored[1] << 8 | stored[2] << 16 | static_cast<uint32_t>(stored[3]) << 24;
  // From here on the text is kept even when a problem is set, leaving the caller to decide whether
  // to use it.
  if ((file.size() - kCrcSize) % kBlock != 0)
    result.problem = "its size " + std::to_string(file.size()) + " is not whole blocks and a checksum";
  else if (crc32Bzip2(result.text) != storedCrc)
    result.problem = "the checksum does not match";
  return result;
}

RecordText RecordFile::read(const std::filesystem::path& path) const {
  // A write may still be waiting in the background; without the flush this would read the older
  // file.
  if (m_writer) m_writer->flush();
  const std::optional<std::string> bytes = readLimited(path);
  if (!bytes) return {};
  if (bytes->size() > kMaxRecordFileSize) {
    RecordText result;
    result.found = true;
    result.problem = "larger than " + std::to_string(kMaxRecordFileSize >> 20) + " MiB";
    return result;
  }
  return decipher(*bytes);
}

bool RecordFile::write(const std::filesystem::path& path, std::string_view text, std::string& error) {
  // The text is enciphered before the hand-over, so the view need not outlive this call. True then
  // means queued, not yet on disk.
  if (m_writer) m_writer->post(path, encipher(text));
  else if (!platform::writeFileAtomic(path, encipher(text), error)) return false;
  // A failed direct write returns before this, so damage already reported for the old file is not
  // repeated.
  clearDamage(path);
  return true;
}

void RecordFile::reportDamage(const std::filesystem::path& path, std::string_view problem,
                              std::string_view consequence) {
  // insert tells whether the path is new to the set; a repeat stays silent.
  if (!m_reported.insert(path.string()).second) return;
  m_messages << path.string() << ": " << problem << "; " << consequence << "\n";
}

std::string_view RecordFieldReader::nextField() {
  // Only reading at the very end counts as past the end. In "a\t\tb" the middle field is empty but
  // present, and a closing tab adds no extra field.
  if (m_pos >= m_text.size()) {
    m_pastEnd = true;
    return {};
  }
  const size_t tab = m_text.find('\t', m_pos);
  const size_t end = tab == std::string_view::npos ? m_text.size() : tab;
  const std::string_view field = m_text.substr(m_pos, end - m_pos);
  m_pos = tab == std::string_view::npos ? m_text.size() : tab + 1;
  return field;
}

int RecordFieldReader::readInt(int fallback) {
  const std::string_view field = nextField();
  if (field.empty()) return fallback;
  return static_cast<int>(std::clamp<long long>(decimalValue(field), INT_MIN, INT_MAX));
}

float RecordFieldReader::readFloat(float fallback) {
  std::string_view field = nextField();
  if (field.empty()) return fallback;
  while (!field.empty() && isTextSpace(field.front())) field.remove_prefix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  float value = 0;
  // On a field without a number, or one out of range, from_chars leaves value alone, so the result
  // is 0 and not the fallback.
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

// There is no fallback: a missing field reads as an empty text, and pastEnd tells the two apart.
std::string RecordFieldReader::readText() { return std::string(nextField()); }

} // namespace nibbla
