// Autoplay: the harness that seats computer players and counts the games
// (in-process), and a whole game played by the program, recorded and played
// back: it ends with one winner, weapons were used on the way, and the
// replay reaches exactly the same final state.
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

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/autoplay.h"
#include "vorla/rules/setup_screen.h"

namespace {
using namespace vorla;

struct AutoplayBoard : vorla_test::RulesFixture {
  AutoplayBoard() {
    SetupLayout(state);
    LoadBoard(3);
    state.GameMode = ModeSetup;
  }
  std::ostringstream out;
};

TEST(Autoplay, SeatsComputersAtEveryStartCellAndBegins) {
  AutoplayBoard b;
  Autoplay autoplay(1, b.out);
  EXPECT_FALSE(autoplay.Step(b.ctx));
  EXPECT_EQ(b.state.GameMode, ModeBoardIntro);
  for (int p = 1; p <= kMaxPlayers; ++p) {
    const PlayerRecord& player = b.state.Players[static_cast<size_t>(p)];
    EXPECT_TRUE(player.Alive && player.IsComputer) << p;
    EXPECT_GE(player.ControlType, 1);
    EXPECT_LE(player.ControlType, 5);
  }
}

TEST(Autoplay, StuckOrEndlessGamesAreReportedUnfinished) {
  struct Case {
    const char* name;
    int round;
    int frames;
    const char* expected;
  } cases[] = {{"TooManyRounds", 501, 1, "unfinished after 500 rounds"},
               {"Stalled", 7, Autoplay::kMaxFramesPerRound + 2, "stuck in round 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayBoard b;
    Autoplay autoplay(1, b.out);
    autoplay.Step(b.ctx);
    b.state.GameMode = ModePlaying;
    b.state.Round = c.round;
    bool done = false;
    for (int frame = 0; frame < c.frames + 1 && !done; ++frame) done = autoplay.Step(b.ctx);
    EXPECT_TRUE(done);
    EXPECT_NE(b.out.str().find(c.expected), std::string::npos) << b.out.str();
    EXPECT_EQ(b.state.GameMode, ModeSetup);
  }
}

TEST(Autoplay, WonGameNamesTheWinnerAndCountsIt) {
  AutoplayBoard b;
  Autoplay autoplay(1, b.out);
  autoplay.Step(b.ctx);
  for (int p = 2; p <= kMaxPlayers; ++p) b.state.Players[static_cast<size_t>(p)].Alive = false;
  b.state.GameMode = ModeResults;
  b.state.TurnFlags = TurnFlag::GameWon;
  EXPECT_TRUE(autoplay.Step(b.ctx));
  autoplay.PrintSummary();
  EXPECT_NE(b.out.str().find("board MINI, winner 1 (personality "), std::string::npos) << b.out.str();
  EXPECT_NE(b.out.str().find("summary: 1 games, 0 unfinished"), std::string::npos) << b.out.str();
}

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

TEST(Autoplay, AWholeProgramGameEndsWithOneWinnerAndReplaysExactly) {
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
