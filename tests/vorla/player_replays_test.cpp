// Games as a player plays them, written as recordings and played back
// without drawing: a click released within one frame, a team game, and a
// fast-forwarded game that ends as the same game at normal speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/vorla/small_window.h"

namespace {
namespace fs = std::filesystem;

class PlayerReplays : public ::testing::Test {
protected:
  const fs::path dir = test_support::makeTempFolder("vorla_player_replays");
  void TearDown() override { fs::remove_all(dir); }

  // Events by frame number.
  using Script = std::map<int, std::vector<std::string>>;

  // A mouse click at (x, y) pressed and released within one frame, as a
  // touchpad tap or a synthetic click comes.
  static void Tap(Script& script, int frame, int x, int y) {
    auto& events = script[frame];
    events.push_back("mouse " + std::to_string(x) + " " + std::to_string(y) + " 0 0");
    events.push_back("button left down");
    events.push_back("button left up");
  }

  // Writes `frames` frames at 60 per second, runs the program on them with
  // `flags` and returns its state dump.
  nlohmann::json Play(const Script& script, int frames, const std::string& flags, int seed = 1) {
    const fs::path replay = dir / "game.replay", dump = dir / "dump.json";
    {
      std::ofstream out(replay);
      out << "replay vorla " << GAMES_VERSION << " seed " << seed << "\n";
      for (int frame = 0; frame < frames; ++frame) {
        out << frame << " clock " << frame * 1000.0 / 60 << "\n";
        if (const auto it = script.find(frame); it != script.end())
          for (const std::string& event : it->second) out << frame << " " << event << "\n";
      }
    }
    const test_support::ProgramResult r = test_support::runProgram(
        "vorla", flags + " --replay " + replay.string() + " --dump-state " + dump.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
  }
};

// The screen position of a cell's centre in the view of a dump: cells are
// 47 pixels apart across and 54 down, each column 27 lower than the last.
void CellOnScreen(const nlohmann::json& dump, int cell, int& x, int& y) {
  const int column = (cell - 1) / 15, row = (cell - 1) % 15;
  x = 47 * column + 31 - dump["View"][0].get<int>();
  y = 54 * row + 27 * column + 31 - dump["View"][1].get<int>();
}

TEST_F(PlayerReplays, AOneFrameClickPlacesABall) {
  // Taps skip the intro and, once the set-up screen is up, press Begin; by
  // frame 700 the first player, a human, waits for a ball.
  Script script;
  Tap(script, 30, 400, 300);
  Tap(script, 120, 415, 50);
  const nlohmann::json before = Play(script, 700, "--no-draw");
  ASSERT_EQ(before["GameMode"], 16) << "the game runs";
  ASSERT_EQ(before["CurrentPlayer"], 1);
  ASSERT_EQ(before["Players"][0]["BallsLeft"], 4);

  // An empty cell next to the player's start cell.
  int target = 0;
  for (const auto& cell : before["Cells"])
    if (cell["Owner"] == 1)
      for (int k = 0; k < 6 && target == 0; ++k) {
        const int n = cell["Links"][k];
        if (n > 0 && before["Cells"][n - 1]["Exists"] == true && before["Cells"][n - 1]["Owner"] == 0) target = n;
      }
  ASSERT_GT(target, 0);
  int x = 0, y = 0;
  CellOnScreen(before, target, x, y);
  Tap(script, 700, x, y);
  const nlohmann::json after = Play(script, 740, "--no-draw");
  EXPECT_EQ(after["Cells"][target - 1]["Owner"], 1);
  EXPECT_EQ(after["Cells"][target - 1]["Balls"], 1);
  EXPECT_EQ(after["Players"][0]["BallsLeft"], 3);
}

TEST_F(PlayerReplays, ATeamGamePlaysToASharedWin) {
  // On the set-up screen: the four players become Normal computer players,
  // players 1 and 2 join team 1, players 3 and 4 team 2; then Begin.
  Script script;
  Tap(script, 30, 400, 300);
  int frame = 120;
  for (int p = 1; p <= 4; ++p, frame += 20) Tap(script, frame, 661, 50 + 60 * (p - 1));
  for (int p = 1; p <= 4; ++p)
    for (int press = 0; press < (p <= 2 ? 1 : 2); ++press, frame += 20) Tap(script, frame, 530, 50 + 60 * (p - 1));
  Tap(script, frame, 415, 50);
  const nlohmann::json dump = Play(script, 60000, "--no-draw");
  ASSERT_EQ(dump["TurnFlags"], 131072) << "the game is won";
  std::vector<int> winners, teams;
  for (const auto& player : dump["Players"]) {
    if (player["Player"].get<int>() <= 4) teams.push_back(player["Team"]);
    if (player["Alive"] == true) winners.push_back(player["Team"]);
  }
  EXPECT_EQ(teams, (std::vector<int>{1, 1, 2, 2}));
  ASSERT_EQ(winners.size(), 2u) << "both team mates win";
  EXPECT_EQ(winners[0], winners[1]);
}

TEST_F(PlayerReplays, FastForwardEndsAsTheSameGame) {
  // Computers play from the first frame (the board is up by frame 40);
  // Space at frame 40 fast-forwards.
  // The game at normal speed is simulated without drawing (that drawing
  // changes nothing is the replay tests' business); the fast one is drawn
  // (into a small window), one picture every 50 frames it draws.
  constexpr int kFrames = 1200, kShotEvery = 50;
  const nlohmann::json normal = Play({}, kFrames, "--no-draw --autoplay", 5);
  const nlohmann::json fast =
      Play({{40, {"key Space down", "key Space up"}}}, kFrames,
           std::string(vorla_test::kSmallWindow) + " --autoplay --screenshot-every " + std::to_string(kShotEvery) +
               " " + (dir / "fast").string(),
           5);
  ASSERT_FALSE(normal.is_discarded());
  EXPECT_EQ(fast, normal);
  int shots = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "fast")) ++shots;
  EXPECT_LT(shots * 2, kFrames / kShotEvery) << "most frames were run without being drawn";
  EXPECT_GE(normal["CurrentPlayer"].get<int>(), 3) << "the game went on for some turns";
}

} // namespace
