// A whole game played by computer players through the program, recorded and
// played back: the game ends with one winner, weapons were used on the way,
// and the replay reaches exactly the same final state.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A missing or malformed file makes parse throw, which fails the test instead of comparing empty
// states.
nlohmann::json readJson(const fs::path &path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

TEST(AutoplayTest, AWholeGameEndsWithOneWinnerAndReplaysExactly) {
  const fs::path dir = test_support::makeTempFolder("vorla_autoplay");
  // Both runs share these options. The seed is given to the recording run alone, so the replay has
  // to reach the same game from what the recording holds.
  const std::string game = "--autoplay --no-draw --games 1 ";

  // One run writes both the recording and the final state that the replay is measured against.
  const test_support::ProgramResult played =
      test_support::runProgram("vorla", game + "--seed 11 --record " + (dir / "game.replay").string() +
                                            " --dump-state " + (dir / "played.json").string());
  // Fatal, because the state read below is only worth checking after a run that finished.
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("game 1: board"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("winner"), std::string::npos) << played.output;

  const nlohmann::json state = readJson(dir / "played.json");
  // 131072 is 1 << 17, a single bit, and the equality also demands that no other turn flag is left
  // set.
  EXPECT_EQ(state["TurnFlags"], 131072) << "the game is won";
  int alive = 0, withBalls = 0, weapons = 0;
  // Counts over the whole array, so the checks hold whichever seat wins.
  for (const auto &player : state["Players"]) {
    alive += player["Alive"].get<bool>() ? 1 : 0;
    withBalls += player["BallsOnBoard"].get<int>() > 0 ? 1 : 0;
    weapons += player["WeaponsUsed"].get<int>();
  }
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(withBalls, 1) << "only the winner has balls left";
  EXPECT_GT(weapons, 0) << "the computer players bought weapons";

  const test_support::ProgramResult replayed =
      test_support::runProgram("vorla", game + "--replay " + (dir / "game.replay").string() + " --dump-state " +
                                            (dir / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  // Compares the whole parsed documents: one differing value anywhere in the dump fails, while key
  // order and spacing don't matter.
  EXPECT_EQ(readJson(dir / "replayed.json"), state);
  fs::remove_all(dir);
}

} // namespace
