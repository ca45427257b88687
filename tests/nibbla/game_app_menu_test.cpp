// The game's menus driven through the whole application by recorded input
// (no drawing): the pointer, the one-shot button flags, Esc from play, and
// the pages' transitions as a player meets them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "nibbla/game_app.h"
#include "tests/support/temp_folder.h"

namespace nibbla {
namespace {

// Runs the game on `events` ("<frame> <event>" lines) for `frames` frames.
struct RecordedRun {
  explicit RecordedRun(const std::string& name, const std::string& events, int frames) {
    const auto replay = test_support::makeTempFolder(name) / "input.replay";
    std::ostringstream text;
    text << "replay nibbla test seed 1\n";
    std::istringstream lines(events);
    std::string line;
    std::vector<std::string> scripted;
    while (std::getline(lines, line)) scripted.push_back(line);
    for (int frame = 0; frame < frames; ++frame) {
      text << frame << " clock " << frame * 1000 / 60 << "\n";
      for (const std::string& event : scripted)
        if (std::stoi(event) == frame) text << event << "\n";
    }
    std::ofstream(replay) << text.str();
    options.headless = true;
    options.noDraw = true;
    options.replayFile = replay.string();
  }
  platform::CommonOptions options;
};

TEST(GameAppMenus, ExitAsksAndYesQuits) {
  RecordedRun run("game_app_menus_exit",
                  "1 mouse 0 0 0 215\n3 button left down\n4 button left up\n"
                  "6 mouse 0 0 -142 -108\n7 button left down\n8 button left up\n",
                  40);
  platform::Session session({"nibbla", "test", 1024, 768, 60}, run.options);
  ASSERT_FALSE(session.start());
  GameApp app(session, {std::string(GAMES_DATA_DIR) + "/nibbla", {}});
  ASSERT_EQ(app.createApp(), kOk);
  EXPECT_EQ(app.game().screen, kMainScreen);
  EXPECT_EQ(app.runLoop(), 0);
  EXPECT_EQ(app.game().screen, kQuitConfirmScreen);
  EXPECT_TRUE(app.quitRequested());
  EXPECT_LT(session.frame(), 20u) << "Yes ended the run";
}

TEST(GameAppMenus, NewGameThenEscThenNewGameAsks) {
  RecordedRun run("game_app_menus_new_game",
                  "1 mouse 0 0 0 -145\n3 button left down\n4 button left up\n"
                  "8 key Escape down\n9 key Escape up\n14 button left down\n15 button left up\n",
                  24);
  platform::Session session({"nibbla", "test", 1024, 768, 60}, run.options);
  ASSERT_FALSE(session.start());
  GameApp app(session, {std::string(GAMES_DATA_DIR) + "/nibbla", {}});
  ASSERT_EQ(app.createApp(), kOk);
  EXPECT_EQ(app.runLoop(), 0);
  const GameState& game = app.game();
  EXPECT_EQ(game.level, 1);
  EXPECT_TRUE(game.gameRunning);
  EXPECT_EQ(game.mode, GameMode::Menu);
  EXPECT_EQ(game.screen, kNewGameConfirmScreen) << "a running game asks before a new one";
}

} // namespace
} // namespace nibbla
