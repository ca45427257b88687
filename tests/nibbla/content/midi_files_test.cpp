#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "nibbla/audio/game_music.h"
#include "platform/common/paths.h"

namespace nibbla {
namespace {

// The parts of a Standard MIDI File these checks look at.
struct MidiFile {
  struct Note {
    uint32_t tick;
    uint8_t channel, key;
    bool on;
  };
  int format = -1;
  int division = 0;
  std::vector<std::vector<Note>> tracks;
  std::vector<uint32_t> endTicks;  // where each track's end-of-track stands
};

class MidiReader {
public:
  explicit MidiReader(const std::vector<std::byte>& bytes) : m_bytes(bytes) {}

  MidiFile read() {
    MidiFile file;
    expectTag("MThd");
    if (number(4) != 6) throw std::runtime_error("header length is not 6");
    file.format = static_cast<int>(number(2));
    const uint32_t trackCount = number(2);
    file.division = static_cast<int>(number(2));
    for (uint32_t t = 0; t < trackCount; ++t) {
      expectTag("MTrk");
      const uint32_t length = number(4);
      const size_t end = m_at + length;
      if (end > m_bytes.size()) throw std::runtime_error("track runs past the file");
      file.tracks.emplace_back();
      file.endTicks.push_back(readTrack(end, file.tracks.back()));
    }
    if (m_at != m_bytes.size()) throw std::runtime_error("bytes after the last track");
    return file;
  }

private:
  uint8_t byte() {
    if (m_at >= m_bytes.size()) throw std::runtime_error("file ends inside an event");
    return static_cast<uint8_t>(m_bytes[m_at++]);
  }
  uint32_t number(int size) {
    uint32_t value = 0;
    while (size--) value = value << 8 | byte();
    return value;
  }
  uint32_t variable() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    throw std::runtime_error("variable-length number longer than four bytes");
  }
  void expectTag(const char* tag) {
    for (int i = 0; i < 4; ++i)
      if (byte() != static_cast<uint8_t>(tag[i])) throw std::runtime_error(std::string("missing ") + tag);
  }
  // Returns the tick of the end-of-track event, which must come last.
  uint32_t readTrack(size_t end, std::vector<MidiFile::Note>& notes) {
    uint32_t tick = 0;
    while (m_at < end) {
      tick += variable();
      const uint8_t status = byte();
      if (status == 0xFF) {
        const uint8_t type = byte();
        const uint32_t length = variable();
        m_at += length;
        if (type == 0x2F) {
          if (m_at != end) throw std::runtime_error("events after end-of-track");
          return tick;
        }
      } else if ((status & 0xE0) == 0x80) {  // note-off or note-on
        const uint8_t key = byte(), velocity = byte();
        notes.push_back({tick, static_cast<uint8_t>(status & 0x0F), key, (status & 0xF0) == 0x90 && velocity > 0});
      } else if ((status & 0xF0) == 0xB0) {
        m_at += 2;
      } else if ((status & 0xF0) == 0xC0) {
        m_at += 1;
      } else {
        throw std::runtime_error("unexpected status byte " + std::to_string(status));
      }
    }
    throw std::runtime_error("track without end-of-track");
  }

  const std::vector<std::byte>& m_bytes;
  size_t m_at = 0;
};

// The songs are type-1 files whose tracks all end together, on channels
// for lead, comping, pad, bass and drums, and every note that starts also
// stops before the end, never sounding twice on one key at once: a note
// left hanging would ring through the loop back to the start.
TEST(MidiFiles, SongsAreWholeType1FilesThatEndCleanly) {
  for (int number = 1; number <= kSongCount; ++number) {
    SCOPED_TRACE("song " + std::to_string(number));
    const auto path = std::filesystem::path(GAMES_DATA_DIR) / "nibbla" / "midi" / (std::to_string(number) + ".mid");
    const auto bytes = platform::readFileBytes(path);
    ASSERT_TRUE(bytes) << path;
    MidiFile file;
    ASSERT_NO_THROW(file = MidiReader(*bytes).read());
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 480);
    EXPECT_EQ(std::set<uint32_t>(file.endTicks.begin(), file.endTicks.end()).size(), 1u);
    std::set<int> channels;
    for (const auto& track : file.tracks) {
      std::map<std::pair<int, int>, bool> sounding;
      for (const MidiFile::Note& note : track) {
        bool& on = sounding[{note.channel, note.key}];
        EXPECT_NE(on, note.on) << "channel " << int{note.channel} << " key " << int{note.key} << " at " << note.tick;
        on = note.on;
        channels.insert(note.channel);
      }
      for (const auto& [key, on] : sounding) EXPECT_FALSE(on) << "key " << key.second << " still sounding";
    }
    EXPECT_EQ(channels, (std::set<int>{0, 1, 2, 3, 9}));
  }
}

} // namespace
} // namespace nibbla
