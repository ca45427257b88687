/*
 * Checks the enciphered record files from both ends: known cipher bytes pin down the format, and
 * texts are written and read back through memory and disk. A file is a run of DES-CBC blocks
 * followed by a four-byte checksum. The helpers build such envelopes by hand, so that the tests
 * can feed decipher lengths and checksums that encipher would not produce. RecordFixture supplies
 * the generator, the captured messages and the folder for each test. Results separate a file that
 * is absent (found is false) from one that is there but damaged (found is true, ok() is false).
 */
#include "nibbla/world/record_file.h"

#include <gtest/gtest.h>
#include <nettle/des.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "tests/nibbla/world/record_fixture.h"

namespace nibbla {
namespace {

// Takes two digits at a time, so "3fa4" gives the bytes 0x3F and 0xA4. A single digit left at the
// end is ignored.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// DES-CBC from a zero chaining value of whole blocks, straight from nettle,
// to build envelopes our writer would never make.
std::string cbcBlocks(const RecordKey& key, std::string plain) {
  des_ctx ctx;
  des_set_key(&ctx, key.data());
  uint8_t chain[8] = {};
  // The length must be a multiple of 8, because every pass reads and overwrites eight bytes in
  // place.
  for (size_t at = 0; at < plain.size(); at += 8) {
    uint8_t block[8];
    // Each block is mixed with the cipher block before it. The first one meets zeros, so it comes
    // out as plain DES of the text.
    for (int i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(plain[at + i]) ^ chain[i];
    des_encrypt(&ctx, 8, block, block);
    std::memcpy(plain.data() + at, block, 8);
    std::memcpy(chain, block, 8);
  }
  return plain;
}

std::string littleEndian(uint32_t value) {
  std::string bytes;
  // The lowest byte goes first: 0x11223344 becomes 44 33 22 11. The cast drops the higher bits.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

TEST(RecordFile, FirstBlockIsPlainDesOfTheText) {
  // The published DES example (key 0123456789ABCDEF, "Now is t" ->
  // 3FA40E8A984D4815) and its CBC continuation from a zero chaining value,
  // as `openssl enc -des-cbc -iv 0 -nopad` gives it.
  RecordFixture f("des_answer");
  RecordFile records({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, f.random, f.messages);
  const std::string file = records.encipher("Now is the time for all ");
  // 24 characters fill three blocks exactly, so a further block is needed for the length byte, and
  // then the checksum follows.
  ASSERT_EQ(file.size(), 24u + 8 + 4);
  EXPECT_EQ(file.substr(0, 24), fromHex("3fa40e8a984d48150b2e73f88dc5856a70a30640cc76dd8b"));
}

TEST(RecordFile, BuildKeyMatchesOpenssl) {
  RecordFixture f("des_build_key");
  const std::string file = f.records.encipher("100\t3\t50\t0\t75\t1\t");
  // The text is exactly 16 bytes long, so the first two cipher blocks depend on the key and the
  // text alone, not on what fills the last block.
  EXPECT_EQ(file.substr(0, 16), fromHex("9a7d6cdb5353d9a7f53276c1819bb6b8"));
}

TEST(RecordFile, Crc32Bzip2CheckValue) {
  // The usual check value of this CRC. The bit-reflected CRC-32 used by zlib gives 0xCBF43926 for
  // the same digits, so a mix-up of the two shows here.
  EXPECT_EQ(crc32Bzip2("123456789"), 0xFC891918u);
  EXPECT_EQ(crc32Bzip2(""), 0u);
}

TEST(RecordFile, SizesAndRoundTrip) {
  struct Case {
    std::string text;
    size_t fileSize;
  };
  // A text of n characters takes n / 8 + 1 blocks of 8 bytes and 4 bytes of checksum. 13
  // characters need 2 blocks, so 20 bytes; 16 characters need 3, so 28.
  const Case cases[] = {{"", 12}, {"abcde", 12}, {"abcdefgh", 20}, {"abcdefghijklm", 20}, {std::string(16, 'x'), 28}};
  RecordFixture f("sizes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = f.records.encipher(c.text);
    EXPECT_EQ(file.size(), c.fileSize);
    const RecordText back = f.records.decipher(file);
    EXPECT_EQ(back.text, c.text);
    EXPECT_TRUE(back.ok()) << back.problem;
  }
}

TEST(RecordFile, WriteThenReadThroughDisk) {
  RecordFixture f("write_read");
  // Nothing in the test creates "sub", so write has to make the missing folder itself.
  const auto path = f.folder / "sub" / "table.dat";
  std::string error;
  ASSERT_TRUE(f.records.write(path, "line\tof\ttext\n", error)) << error;
  const RecordText back = f.records.read(path);
  EXPECT_EQ(back.text, "line\tof\ttext\n");
  EXPECT_TRUE(back.ok());
  EXPECT_FALSE(f.records.read(f.folder / "missing.dat").found);
}

TEST(RecordFile, FlippedChecksumBitKeepsTheText) {
  RecordFixture f("flipped_crc");
  std::string file = f.records.encipher("7\t5\t");
  // The last byte belongs to the checksum, which lies behind the enciphered blocks. The text
  // therefore deciphers unharmed and just the comparison fails.
  file.back() ^= 0x10;
  const RecordText back = f.records.decipher(file);
  EXPECT_EQ(back.text, "7\t5\t");
  EXPECT_TRUE(back.found);
  EXPECT_FALSE(back.ok());
}

TEST(RecordFile, DamagedEnvelopes) {
  // Last plain blocks whose length byte puts the text outside the data.
  auto withLength = [](std::string_view blocks, char length) {
    // The last plain byte says how many characters of the last block are text. The zero checksum
    // plays no part in what these cases expect as text.
    std::string plain(blocks);
    plain.back() = length;
    return cbcBlocks(kDefaultRecordKey, plain) + littleEndian(0);
  };
  // As a signed byte 0xFF is -1, which would end the text before the data begins. The cases below
  // expect the file's own bytes back, cipher and checksum unchanged, whenever the length is out of
  // range.
  const std::string lengthMinusOne = withLength("abcdefg?", '\xFF');
  // One full block and a length of 9 make 17 characters, one more than the 16 deciphered bytes.
  const std::string lengthNine = withLength("abcdefghxyz?????", 9);
  const std::string length127 = withLength("abcdefghxyz?????", 127);
  RecordFixture f("damaged_envelopes");
  const std::string text = "abcdefghxyz";
  const std::string good = f.records.encipher(text);
  struct Case {
    const char* name;
    std::string file;
    // Left empty for OtherKey: the wrong key yields bytes that nobody can name beforehand, so just
    // the damage report is checked.
    std::optional<std::string> text; // what reads back, when it is known
  };
  // The smallest file is one block and the checksum, 12 bytes, hence the cut at 11. With a byte
  // appended the text still comes back, but flagged as damaged.
  const Case cases[] = {
      {"Empty", "", ""},
      {"ShorterThanABlock", good.substr(0, 11), ""},
      {"LengthByteNegative", lengthMinusOne, lengthMinusOne},
      {"LengthBeyondTheBlock", lengthNine, lengthNine},
      {"LengthFarBeyond", length127, length127},
      {"ByteAppended", good + "!", text},
      {"OtherKey", RecordFile({'o', 't', 'h', 'e', 'r', 'k', 'y', 0}, f.random, f.messages).encipher(text), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordText back = f.records.decipher(c.file);
    EXPECT_TRUE(back.found);
    EXPECT_FALSE(back.ok());
    EXPECT_FALSE(back.problem.empty());
    if (c.text) {
      EXPECT_EQ(back.text, *c.text);
    }
  }
}

TEST(RecordFile, LengthByteOfAWholeBlockIsText) {
  // Byte 7 = 8 keeps the text inside the deciphered bytes: all 16 are text.
  const std::string plain("abcdefghxyz\0\0\0\0\x08", 16);
  RecordFixture f("whole_block_length");
  const RecordText back = f.records.decipher(cbcBlocks(kDefaultRecordKey, plain) + littleEndian(crc32Bzip2(plain)));
  EXPECT_EQ(back.text, plain);
  EXPECT_TRUE(back.ok());
}

TEST(RecordFile, OversizedFileIsNotRead) {
  RecordFixture f("oversized");
  const auto path = f.folder / "save.dat";
  RecordFixture::putBytes(path, "x");
  // Growing the file avoids writing that much data. It ends one byte above the limit.
  std::filesystem::resize_file(path, kMaxRecordFileSize + 1);
  const RecordText back = f.records.read(path);
  EXPECT_TRUE(back.found);
  EXPECT_FALSE(back.ok());
  EXPECT_TRUE(back.text.empty());
}

TEST(RecordFile, DamageIsReportedOncePerFile) {
  RecordFixture f("report_once");
  f.records.reportDamage("a.dat", "bad", "defaults");
  f.records.reportDamage("a.dat", "bad", "defaults");
  f.records.reportDamage("b.dat", "bad", "defaults");
  // The repeated call for a.dat adds no line, while another path gets its own.
  EXPECT_EQ(f.messages.str(), "a.dat: bad; defaults\nb.dat: bad; defaults\n");
  std::string error;
  ASSERT_TRUE(f.records.write(f.folder / "a.dat", "", error));
  f.records.reportDamage(f.folder / "a.dat", "bad", "defaults");
  EXPECT_EQ(f.messageLines(), 3);
}

TEST(RecordFile, KeySetting) {
  RecordKey key{};
  EXPECT_TRUE(parseRecordKey("abcdefg", key));
  EXPECT_EQ(key, (RecordKey{'a', 'b', 'c', 'd', 'e', 'f', 'g', 0}));
  // A key is exactly seven lower-case letters, and the eighth byte stays 0. These fail by length,
  // by a capital, by a digit or by a space.
  for (const char* bad : {"", "abcdef", "abcdefgh", "Abcdefg", "abc1efg", "abc efg"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseRecordKey(bad, key));
  }

  // The environment belongs to the whole process, so the variable is removed at the end to keep
  // this test's values away from the tests that follow.
  std::ostringstream said;
  ::unsetenv(kRecordKeyVariable);
  EXPECT_EQ(recordKeySetting(said), kDefaultRecordKey);
  ::setenv(kRecordKeyVariable, "privkey", 1);
  EXPECT_EQ(recordKeySetting(said), (RecordKey{'p', 'r', 'i', 'v', 'k', 'e', 'y', 0}));
  EXPECT_EQ(said.str(), "");
  ::setenv(kRecordKeyVariable, "SECRET!", 1);
  // Seven characters, but capitals and a "!", so the default key is used and the message names the
  // variable to correct.
  EXPECT_EQ(recordKeySetting(said), kDefaultRecordKey);
  EXPECT_NE(said.str().find(kRecordKeyVariable), std::string::npos);
  ::unsetenv(kRecordKeyVariable);
}

TEST(RecordFieldReader, Fields) {
  RecordFieldReader fields("12\t-3\t\t  7x\t99999999999\t2.500000\ticon.tga\t+1.5");
  EXPECT_EQ(fields.readInt(-1), 12);
  EXPECT_EQ(fields.readInt(-1), -3);
  EXPECT_EQ(fields.readInt(42), 42); // empty: the default
  // Leading spaces are skipped and reading stops at the x.
  EXPECT_EQ(fields.readInt(-1), 7);
  EXPECT_EQ(fields.readInt(-1), INT_MAX);
  EXPECT_FLOAT_EQ(fields.readFloat(-1), 2.5f);
  EXPECT_EQ(fields.readText(), "icon.tga");
  EXPECT_FALSE(fields.pastEnd());
  EXPECT_FLOAT_EQ(fields.readFloat(-1), 1.5f); // the last field needs no TAB
  // Reading the last field does not count as running past the end. The next read does, and it
  // returns its default.
  EXPECT_FALSE(fields.pastEnd());
  EXPECT_EQ(fields.readInt(5), 5);
  EXPECT_TRUE(fields.pastEnd());
}

TEST(RecordFile, KilledWriterLeavesOldOrNewFile) {
  // A child rewrites the file in a loop and is killed at random moments;
  // every time, the file must read back whole, as one of the two texts.
  RecordFixture f("killed_writer");
  const auto path = f.folder / "save.dat";
  // 40000 letters and a TAB make a long write that a kill is more likely to interrupt, and the
  // length differs greatly from the short text, so a mixture of the two could not pass as either.
  std::string longText(40001, 'n');
  longText.back() = '\t';
  const std::string texts[2] = {"7\t5\t1200\t1100\t2\t0\t", longText};
  std::string error;
  ASSERT_TRUE(f.records.write(path, texts[0], error)) << error;
  // A fixed seed repeats the same delays in each run, though the scheduler still decides where the
  // kill lands.
  platform::Random delays(11);
  for (int round = 0; round < 50; ++round) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The loop has no exit, so the child never goes on into the rest of the test. SIGKILL gives
      // it no chance to tidy up.
      for (int n = 0;; ++n) {
        std::string ignored;
        f.records.write(path, texts[n % 2], ignored);
      }
    }
    ::usleep(delays.below(20000));
    ::kill(child, SIGKILL);
    // Waiting for the child ensures that it is gone before the file is read, and leaves no zombie
    // behind for each of the 50 rounds.
    int status = 0;
    ::waitpid(child, &status, 0);
    const RecordText back = f.records.read(path);
    ASSERT_TRUE(back.ok()) << "round " << round << ": " << back.problem;
    ASSERT_TRUE(back.text == texts[0] || back.text == texts[1]) << "round " << round;
  }
}

} // namespace
} // namespace nibbla
