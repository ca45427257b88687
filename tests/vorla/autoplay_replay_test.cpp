// A whole game played by computer players through the program, recorded and
// played back: the game ends with one winner, weapons were used on the way,
// and the replay reaches exactly the same final state.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string output;
};

Result runVorla(const std::string& args) {
  const std::string command = std::string(GAMES_BIN_DIR) + "/vorla " + args + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

nlohmann::json readJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

TEST(AutoplayTest, AWholeGameEndsWithOneWinnerAndReplaysExactly) {
  // Per process, so test runs of several checkouts never share files.
  const fs::path dir = fs::temp_directory_path() / ("vorla_autoplay_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string game = "--autoplay --no-draw --games 1 ";

  const Result played = runVorla(game + "--seed 11 --record " + (dir / "game.replay").string() + " --dump-state " +
                                 (dir / "played.json").string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("game 1: board"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("winner"), std::string::npos) << played.output;

  const nlohmann::json state = readJson(dir / "played.json");
  EXPECT_EQ(state["TurnFlags"], 131072) << "the game is won";
  int alive = 0, withBalls = 0, weapons = 0;
  for (const auto& player : state["Players"]) {
    alive += player["Alive"].get<bool>() ? 1 : 0;
    withBalls += player["BallsOnBoard"].get<int>() > 0 ? 1 : 0;
    weapons += player["WeaponsUsed"].get<int>();
  }
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(withBalls, 1) << "only the winner has balls left";
  EXPECT_GT(weapons, 0) << "the computer players bought weapons";

  const Result replayed =
      runVorla(game + "--replay " + (dir / "game.replay").string() + " --dump-state " + (dir / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(readJson(dir / "replayed.json"), state);
  fs::remove_all(dir);
}

} // namespace
