#pragma once
// The envelope of the game's own files (options, saved game, score table):
// the text enciphered with DES in CBC mode from a zero chaining value, then
// the CRC-32/BZIP2 of the text, little-endian.
//
//   text "abcdefghij" (10 bytes)  ->  block 1 "abcdefgh", block 2 "ij" + 4
//   padding bytes + the length 2 in byte 7; a text of a whole number of
//   blocks (0 included) gets one more block: seven padding bytes and a 0.
//
// So the file is n - n % 8 + 8 + 4 bytes long. Reading deciphers every whole
// block of the first L - 4 bytes and trusts the length byte only while it
// keeps the text inside the deciphered bytes; otherwise the text is the raw
// file, marked damaged, as a file that fails the CRC is.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>

#include "platform/common/background_writer.h"
#include "platform/common/random.h"

namespace nibbla {

// Seven lowercase ASCII letters and a zero byte.
using RecordKey = std::array<uint8_t, 8>;

// The key of this build; files written under another key do not read back.
constexpr RecordKey kDefaultRecordKey = {'l', 'a', 'b', 'y', 'r', 'i', 'n', 0};
// The setting that replaces it, for players who keep their files private.
constexpr const char* kRecordKeyVariable = "NIBBLA_RECORD_KEY";
// Files above this size are not read: no game file comes near it.
constexpr size_t kMaxRecordFileSize = 16u << 20;

// A key from seven lowercase letters, or nothing for any other text.
bool parseRecordKey(std::string_view letters, RecordKey& key);
// The key setting: NIBBLA_RECORD_KEY when it holds seven lowercase letters,
// else the build's key. An unusable value is reported on `messages`, so call
// this once at start-up.
RecordKey recordKeySetting(std::ostream& messages);

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, initial
// value and final xor 0xFFFFFFFF (the BZIP2 variant).
uint32_t crc32Bzip2(std::string_view bytes);

struct RecordText {
  std::string text;
  bool found = false;  // the file could be opened
  std::string problem; // why the envelope is damaged; empty when intact
  bool ok() const { return found && problem.empty(); }
};

class RecordFile {
public:
  // Padding bytes come from `padding`; problems are said on `messages`.
  RecordFile(const RecordKey& key, platform::Random& padding, std::ostream& messages);

  std::string encipher(std::string_view text);
  RecordText decipher(std::string_view file) const;

  // The whole file deciphered. A missing file gives an empty text, not
  // found; a file too short for one block gives an empty text, damaged.
  RecordText read(const std::filesystem::path& path) const;
  // Replaces the file atomically: a crash leaves the old file or the new one.
  // With a background writer the file is handed to it and written soon
  // after (its failures go to the writer's report); reads wait for it.
  bool write(const std::filesystem::path& path, std::string_view text, std::string& error);
  void setBackgroundWriter(platform::BackgroundWriter* writer) { m_writer = writer; }

  // Says on the message stream, once per file until it is written again or
  // reads intact, that `path` is damaged and what the game does about it.
  void reportDamage(const std::filesystem::path& path, std::string_view problem, std::string_view consequence);
  // The file read intact: a later fault in it is news again.
  void clearDamage(const std::filesystem::path& path) { m_reported.erase(path.string()); }

private:
  RecordKey m_key;
  platform::Random& m_padding;
  std::ostream& m_messages;
  std::set<std::string> m_reported;
  platform::BackgroundWriter* m_writer = nullptr;
};

// Reads the TAB-ended fields of a record text one after the other.
class RecordFieldReader {
public:
  explicit RecordFieldReader(std::string_view text) : m_text(text) {}

  // The field as a decimal integer (leading blanks and a sign allowed, the
  // digits up to the first other character, saturated to the int range);
  // an empty or missing field gives `fallback`.
  int readInt(int fallback);
  // The same for a decimal floating-point value.
  float readFloat(float fallback);
  std::string readText();

  // True once a read found no field left: the text was cut short.
  bool pastEnd() const { return m_pastEnd; }
  // Bytes not read yet.
  size_t remaining() const { return m_text.size() - m_pos; }

private:
  std::string_view nextField();

  std::string_view m_text;
  size_t m_pos = 0;
  bool m_pastEnd = false;
};

} // namespace nibbla
