// The game's menus driven through the whole application by recorded input
// (no drawing): the pointer, the one-shot button flags, Esc from play, and
// the pages' transitions as a player meets them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "nibbla/game_app.h"
#include "nibbla/world/options_file.h"
#include "nibbla/world/saved_game.h"
#include "tests/nibbla/world/record_fixture.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

// Runs the game on `events` ("<frame> <event>" lines) for `frames` frames,
// with the player's files in a folder of the test's own.
struct RecordedRun {
  explicit RecordedRun(const std::string& name, const std::string& events, int frames) {
    const auto folder = test_support::makeTempFolder(name);
    // Must be set before userFiles() is asked for its paths, or they would lie outside the test's
    // folder. It holds for the whole process until the next RecordedRun replaces it.
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    const auto replay = folder / "input.replay";
    std::ostringstream text;
    text << "replay nibbla test seed 1\n";
    std::istringstream lines(events);
    std::string line;
    std::vector<std::string> scripted;
    while (std::getline(lines, line)) scripted.push_back(line);
    for (int frame = 0; frame < frames; ++frame) {
      // The clock is in whole milliseconds, rounded down: frame 1 is at 16 and frame 3 at 50. It
      // is written ahead of the frame's events.
      text << frame << " clock " << frame * 1000 / 60 << "\n";
      // stoi reads the frame number and stops at the space. Events of one frame keep their given
      // order, and an event at or past `frames` is never written.
      for (const std::string& event : scripted)
        if (std::stoi(event) == frame) text << event << "\n";
    }
    std::ofstream(replay) << text.str();
    options.headless = true;
    options.noDraw = true;
    options.replayFile = replay.string();
  }
  // The session and the game on the recording, created and ready to run.
  GameApp& startGame() {
    session.emplace(platform::SessionConfig{"nibbla", "test", 1024, 768, 60}, options);
    EXPECT_FALSE(session->start());
    app = std::make_unique<GameApp>(*session, MediaFolders{std::string(GAMES_DATA_DIR) + "/nibbla", {}});
    EXPECT_EQ(app->createApp(), kOk);
    return *app;
  }

  platform::CommonOptions options;
  std::optional<platform::Session> session;
  // Declared after the session it is built on, so that it is destroyed first.
  std::unique_ptr<GameApp> app;
};

TEST(GameAppMenus, ExitAsksAndYesQuits) {
  RecordedRun run("game_app_menus_exit",
                  "1 mouse 0 0 0 215\n3 button left down\n4 button left up\n"
                  "6 mouse 0 0 -142 -108\n7 button left down\n8 button left up\n",
                  40);
  GameApp& app = run.startGame();
  EXPECT_EQ(app.game().screen, kMainScreen);
  EXPECT_EQ(app.runLoop(), 0);
  EXPECT_EQ(app.game().screen, kQuitConfirmScreen);
  EXPECT_TRUE(app.quitRequested());
  // The recording lasts 40 frames and Yes is clicked at frames 7 and 8, so stopping before 20
  // shows that the loop did not simply run to the end.
  EXPECT_LT(run.session->frame(), 20u) << "Yes ended the run";
}

TEST(GameAppMenus, NewGameThenEscThenNewGameAsks) {
  // The pointer moves only once, so the click at frame 14 lands on the same entry as the one at
  // frame 3. In between, Escape returns to the menu while the game still counts as running, which
  // is why the second click asks.
  RecordedRun run("game_app_menus_new_game",
                  "1 mouse 0 0 0 -145\n3 button left down\n4 button left up\n"
                  "8 key Escape down\n9 key Escape up\n14 button left down\n15 button left up\n",
                  24);
  GameApp& app = run.startGame();
  EXPECT_EQ(app.runLoop(), 0);
  const GameState& game = app.game();
  EXPECT_EQ(game.level, 1);
  EXPECT_TRUE(game.gameRunning);
  EXPECT_EQ(game.mode, GameMode::Menu);
  EXPECT_EQ(game.screen, kNewGameConfirmScreen) << "a running game asks before a new one";
}

TEST(GameAppMenus, LoadContinuesAfterTheSavedLevelWithItsState) {
  RecordedRun run("game_app_menus_load", "1 mouse 0 0 0 -85\n3 button left down\n4 button left up\n", 12);
  // Called after the constructor above has set the data folder, so the save lands where the game
  // will look for it.
  const UserFiles files = userFiles();
  std::filesystem::create_directories(files.save.parent_path());
  GameState saved;
  // The save names the level already finished, so loading it goes on with level 8.
  saved.level = 7;
  saved.lives = 3;
  saved.score = saved.shownScore = 45600;
  saved.activeBonuses.push_back({kArmour, "armour.tga", kUnlimitedBonus});
  GameOptions expert;
  // The difficulty travels in the save. The last check reads it back from the options file, which
  // this test does not write itself.
  expert.difficulty = 2;
  RecordFixture fixture("game_app_menus_load_records");
  std::string error;
  ASSERT_TRUE(saveGame(saved, expert, files.save, fixture.records, error)) << error;

  GameApp& app = run.startGame();
  EXPECT_EQ(app.runLoop(), 0);
  const GameState& game = app.game();
  EXPECT_EQ(game.level, 8);
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.score, 45600);
  ASSERT_EQ(game.activeBonuses.size(), 1u);
  EXPECT_GE(game.activeBonuses[0].remaining, kUnlimitedBonus);
  EXPECT_TRUE(game.gameRunning);
  EXPECT_EQ(game.mode, GameMode::Play);
  EXPECT_EQ(loadOptions(files.options, fixture.records).difficulty, 2) << "the saved difficulty is stored";
}

} // namespace
} // namespace nibbla
