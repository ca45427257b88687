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
#include "tests/nibbla/content/midi_reader.h"

namespace nibbla {
namespace {

using test::MidiFile;
using test::MidiReader;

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
