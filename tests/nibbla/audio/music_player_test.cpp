/*
 * Checks that MusicPlayer hands its requests to the sequencer in order, picks and repeats songs
 * from its table, guards its volume range and can be destroyed while the sequencer hangs. Calls on
 * the player are carried out by a worker that owns the scripted sequencer; the test sees the
 * effects in the SequencerScript both share. Tests either call sync, which waits until earlier
 * requests are handled, or poll with eventually for changes the worker makes by itself, such as
 * following an ended song.
 */
#include "nibbla/audio/music_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "tests/nibbla/audio/scripted_sequencer.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

using Mode = MusicSequencer::Mode;

class MusicPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The scripted sequencer records only file names and never reads these bytes.
    for (const char* name : {"a.mid", "b.mid", "c.mid", "sync.mid"}) std::ofstream(m_folder / name) << "MThd";
  }
  std::filesystem::path song(const char* name) const { return m_folder / name; }
  // Returns once the worker has handled every request made before: requests
  // run in order and addSong waits for its own.
  void sync(MusicPlayer& player) const { ASSERT_TRUE(player.addSong(999, song("sync.mid"))); }

  // Shared ownership matters: a worker left behind by a destroyed player still uses the script
  // through its sequencer.
  std::shared_ptr<testing::SequencerScript> m_script = std::make_shared<testing::SequencerScript>();
  std::filesystem::path m_folder = test_support::makeTempFolder("music_player");
};

TEST_F(MusicPlayerTest, RequestsReachTheSequencerInOrder) {
  struct Case {
    const char* name;
    std::function<void(MusicPlayer&)> requests;
    std::vector<std::string> opened;
    Mode mode;
  };
  const std::vector<Case> cases = {
      {"PlayOpensTheFirstSongUnderItsNumber",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.addSong(2, song("b.mid"));
         // Number 2 is already taken by b.mid, and the first entry wins.
         p.addSong(2, song("c.mid"));
         p.playSong(2);
       },
       {"b.mid"},
       Mode::Playing},
      {"PlayingAnUnknownNumberOnlyCloses",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.playSong(1);
         // The unknown number still ends song 1, which is why the mode is Closed although a.mid
         // was opened.
         p.playSong(7);
       },
       {"a.mid"},
       Mode::Closed},
      {"StopCloses",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.playSong(1);
         p.stopSong();
       },
       {"a.mid"},
       Mode::Closed},
      {"StopThenPlayAtOnceEndsPlaying",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         // Were the stop carried out after the play, the case would end Closed.
         p.stopSong();
         p.playSong(1);
       },
       {"a.mid"},
       Mode::Playing},
      {"RemoveForgetsOnlyThatNumber",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.addSong(2, song("b.mid"));
         p.removeSong(1);
         p.playSong(1);
         p.playSong(2);
       },
       {"b.mid"},
       Mode::Playing},
      {"TwoRemovesInARowBothCount",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.addSong(2, song("b.mid"));
         p.removeSong(1);
         p.removeSong(2);
         // Had either removal been lost, this pick would open the song that remained.
         p.playSong(MusicPlayer::kRandomSong);
       },
       {},
       Mode::Closed},
      {"RemoveAllEmptiesTheTable",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.addSong(2, song("b.mid"));
         p.removeSong(MusicPlayer::kAllSongs);
         p.playSong(1);
         p.playSong(MusicPlayer::kRandomSong);
       },
       {},
       Mode::Closed},
      {"PauseHoldsAndResumeContinues",
       [&](MusicPlayer& p) {
         p.addSong(1, song("a.mid"));
         p.playSong(1);
         p.pauseSong();
         p.resumeSong();
         // A single a.mid in the opened list shows that resuming did not open the file again.
         p.pauseSong();
       },
       {"a.mid"},
       Mode::Paused},
      {"AnUnreadableFileIsNotAdded",
       [&](MusicPlayer& p) {
         EXPECT_FALSE(p.addSong(1, m_folder / "missing.mid"));
         // A folder exists but cannot be read as a song, so existence alone is not enough.
         EXPECT_FALSE(p.addSong(1, m_folder));
         p.playSong(1);
       },
       {},
       Mode::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh script for each case keeps opens and the mode of one from showing up in the next.
    m_script = std::make_shared<testing::SequencerScript>();
    MusicPlayer player(testing::scriptedSequencer(m_script), 1, testing::kQuickPoll);
    c.requests(player);
    sync(player);
    EXPECT_EQ(m_script->openedSoFar(), c.opened);
    EXPECT_EQ(m_script->modeNow(), c.mode);
  }
}

TEST_F(MusicPlayerTest, RandomSongComesFromEveryEntryOfTheTable) {
  MusicPlayer player(testing::scriptedSequencer(m_script), 7, testing::kQuickPoll);
  for (const char* name : {"a.mid", "b.mid", "c.mid"}) player.addSong(name[0] - 'a' + 1, song(name));
  // If picks are even, the chance that all sixty miss a given song is (2/3)^60, about 3 in 10^11.
  for (int i = 0; i < 60; ++i) player.playSong(MusicPlayer::kRandomSong);
  sync(player);
  const auto opened = m_script->openedSoFar();
  // Each request opens a song, even when the same one is picked twice running.
  EXPECT_EQ(opened.size(), 60u);
  EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()), (std::set<std::string>{"a.mid", "b.mid", "c.mid"}));
  // currentSong gives the number that was picked, here one of 1 to 3.
  EXPECT_GE(player.currentSong(), 1);
  EXPECT_LE(player.currentSong(), 3);
}

TEST_F(MusicPlayerTest, AnEndedSongIsFollowedByTheOnlySongAgain) {
  MusicPlayer player(testing::scriptedSequencer(m_script), 1, testing::kQuickPoll);
  player.addSong(1, song("a.mid"));
  player.playSong(1);
  // The round is the number of opens expected once the song has ended: the first play plus three
  // repeats makes four.
  for (size_t round = 2; round <= 4; ++round) {
    // finishSong is ignored unless a song is playing; called too early, it would leave the wait
    // for the next open to time out.
    ASSERT_TRUE(m_script->eventually([&] { return m_script->mode == Mode::Playing; }));
    m_script->finishSong();
    ASSERT_TRUE(m_script->eventually([&] { return m_script->opened.size() == round; }));
  }
  EXPECT_EQ(m_script->openedSoFar(), (std::vector<std::string>(4, "a.mid")));
  EXPECT_EQ(player.currentSong(), 1);
}

TEST_F(MusicPlayerTest, AnEndedSongIsFollowedByARandomEntry) {
  MusicPlayer player(testing::scriptedSequencer(m_script), 3, testing::kQuickPoll);
  for (const char* name : {"a.mid", "b.mid", "c.mid"}) player.addSong(name[0] - 'a' + 1, song(name));
  player.playSong(1);
  // The first song is fixed, so 29 random picks follow; an even draw misses a given song in all of
  // them with a chance of about 8 in a million.
  for (size_t round = 2; round <= 30; ++round) {
    ASSERT_TRUE(m_script->eventually([&] { return m_script->mode == Mode::Playing; }));
    m_script->finishSong();
    ASSERT_TRUE(m_script->eventually([&] { return m_script->opened.size() == round; }));
  }
  const auto opened = m_script->openedSoFar();
  EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()), (std::set<std::string>{"a.mid", "b.mid", "c.mid"}));
}

TEST_F(MusicPlayerTest, AStoppedOrPausedSongIsNotFollowed) {
  MusicPlayer player(testing::scriptedSequencer(m_script), 1, testing::kQuickPoll);
  player.addSong(1, song("a.mid"));
  player.playSong(1);
  player.pauseSong();
  // The pause must have been handled before the sleep, or part of the wait would test a playing
  // song.
  sync(player);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // ten polls
  player.stopSong();
  sync(player);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Following the song would have added a second name, whichever entry was picked.
  EXPECT_EQ(m_script->openedSoFar(), std::vector<std::string>{"a.mid"});
  EXPECT_FALSE(player.playing());
}

TEST_F(MusicPlayerTest, VolumeOutsideItsRangeIsIgnored) {
  MusicPlayer player(testing::scriptedSequencer(m_script), 1, testing::kQuickPoll);
  player.setVolume(16000);
  // Full volume is 32000, so 16000 gives 0.5. Waiting for it here gives the loop a known gain to
  // compare with.
  ASSERT_TRUE(m_script->eventually([&] { return m_script->gain == 0.5f; }));
  for (int value : {-1, 32001, 65535}) {
    SCOPED_TRACE(value);
    player.setVolume(value);
    // Without this wait the gain could look unchanged merely because the worker had not got to it
    // yet.
    sync(player);
    EXPECT_EQ(player.volume(), 16000);
    EXPECT_EQ(m_script->gain, 0.5f);
  }
  player.setVolume(0);
  EXPECT_TRUE(m_script->eventually([&] { return m_script->gain == 0.0f; }));
}

TEST_F(MusicPlayerTest, DestroyReturnsWhileTheSequencerHangs) {
  // Set before the player exists, so the very first open is sure to block.
  m_script->holdOpen = true;
  auto player = std::make_unique<MusicPlayer>(testing::scriptedSequencer(m_script), 1, testing::kQuickPoll);
  player->addSong(1, song("a.mid"));
  player->playSong(1);
  // The player must be destroyed while its worker is really inside open, not before it gets there.
  ASSERT_TRUE(m_script->eventually([&] { return m_script->inOpen; }));
  const auto start = std::chrono::steady_clock::now();
  player.reset();
  const auto waited = std::chrono::steady_clock::now() - start;
  // kQuickPoll's second time is 1000 ms, and the bounds leave room around it: the destructor waits
  // about that long for the worker, then gives up.
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(2));
  // The worker left behind ends by itself once the sequencer lets go.
  m_script->release();
  EXPECT_TRUE(m_script->eventually([&] { return m_script->destroyed; }));
}

} // namespace
} // namespace nibbla
