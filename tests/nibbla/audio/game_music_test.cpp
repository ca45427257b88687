/*
 * Drives GameMusic with a scripted sequencer, so a song ends only when the test says so. The music
 * worker acts on requests later, so the tests wait with eventually on the shared script before
 * judging what was opened, closed or set, while volume and playing state are read straight from
 * player().
 */
#include "nibbla/audio/game_music.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/nibbla/audio/scripted_sequencer.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

using Mode = MusicSequencer::Mode;

class GameMusicTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"1.mid", "2.mid"}) std::ofstream(m_folder / name) << "MThd";
  }
  std::shared_ptr<testing::SequencerScript> m_script = std::make_shared<testing::SequencerScript>();
  std::filesystem::path m_folder = test_support::makeTempFolder("game_music");
  // Declared last, as its initialiser needs m_script; it is also destroyed first.
  GameMusic m_music{testing::scriptedSequencer(m_script), 1, testing::kQuickPoll};
};

TEST_F(GameMusicTest, AMissingFileLeavesTheCurrentSongPlaying) {
  m_music.start(m_folder / "1.mid", 100);
  ASSERT_TRUE(m_script->eventually([&] { return m_script->mode == Mode::Playing; }));
  const int closes = m_script->closes;
  m_music.start(m_folder / "missing.mid", 100);
  // The song still follows itself when it ends, so it is still registered.
  m_script->finishSong();
  ASSERT_TRUE(m_script->eventually([&] { return m_script->opened.size() == 2; }));
  EXPECT_EQ(m_script->openedSoFar(), (std::vector<std::string>{"1.mid", "1.mid"}));
  EXPECT_EQ(m_script->closes, closes + 1);  // only the close before the repeat
  EXPECT_TRUE(m_music.player().playing());
}

TEST_F(GameMusicTest, StartReplacesTheSongAndItsRepeats) {
  m_music.start(m_folder / "1.mid", 100);
  m_music.start(m_folder / "2.mid", 100);
  // finishSong does nothing unless a song is playing, so 2.mid must be under way first.
  ASSERT_TRUE(m_script->eventually([&] { return m_script->opened.size() == 2 && m_script->mode == Mode::Playing; }));
  m_script->finishSong();
  ASSERT_TRUE(m_script->eventually([&] { return m_script->opened.size() == 3; }));
  EXPECT_EQ(m_script->openedSoFar(), (std::vector<std::string>{"1.mid", "2.mid", "2.mid"}));
}

TEST_F(GameMusicTest, StopClosesTheSong) {
  m_music.start(m_folder / "1.mid", 100);
  m_music.stop();
  // The mode begins as Closed and would pass before the worker did anything; the count of closes
  // rules that out.
  ASSERT_TRUE(m_script->eventually([&] { return m_script->closes >= 2 && m_script->mode == Mode::Closed; }));
  EXPECT_FALSE(m_music.player().playing());
}

TEST_F(GameMusicTest, VolumeFollowsTheOption) {
  // Option 75 is halfway from 50 to 100: half of 32000 is 16000, a gain of 0.5.
  const struct {
    int option, volume;
    float gain;
  } cases[] = {{100, 32000, 1.0f}, {75, 16000, 0.5f}, {50, 0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    m_music.setVolumeOption(c.option);
    EXPECT_EQ(m_music.player().volume(), c.volume);
    EXPECT_TRUE(m_script->eventually([&] { return m_script->gain == c.gain; }));
  }
  // The loop left the volume at 0, so 16000 must come from the option given to start.
  m_music.start(m_folder / "1.mid", 75);
  EXPECT_EQ(m_music.player().volume(), 16000);
}

} // namespace
} // namespace nibbla
