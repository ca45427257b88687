// The results screen: the statistics table in a running game and the winner
// banner after a won game.
#include <SDL_keycode.h>

#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"

namespace {

using vorla_test::SceneFixture;

// A game some turns in: figures in every column, one computer player, a team.
void PlaySomeTurns(SceneFixture& scene) {
  vorla::GameState& s = scene.state;
  scene.Pointer(780, 580);
  scene.StartGame();
  s.Players[1].Money = 1250;
  s.Players[1].WeaponsUsed = 2;
  s.Players[1].Team = 1;
  s.Players[3].IsComputer = true;
  s.Players[3].ControlType = 1;
  s.Players[3].Team = 1;
  s.Players[4].Money = 40;
  s.Round = 4;
}

// At both screen sizes: the table sits in the centred 800 x 600 layout.
class StatisticsScreen : public ::testing::TestWithParam<int> {};

TEST_P(StatisticsScreen, ADroppedOutPlayersRowIsGrey) {
  SceneFixture scene(GetParam());
  PlaySomeTurns(scene);
  vorla::GameState& s = scene.state;
  // The board has start cells for more players than took part: the fifth sat out.
  ASSERT_GT(s.StartCells[5], 0);
  ASSERT_FALSE(s.Players[5].Alive);
  vorla::Form_KeyDown(scene.ctx, SDLK_F3);
  ASSERT_EQ(s.GameMode, vorla::ModeResults);
  const platform::Image screen = scene.Shot(GetParam() == 800 ? "statistics" : "statistics_1024");
  const int x = s.LayoutOffsetX + 58, top = s.LayoutOffsetY + 191;
  const vorla_test::TextInk alive = vorla_test::CountTextInk(screen, x, top + 50 * 1, 100, 24);
  const vorla_test::TextInk out = vorla_test::CountTextInk(screen, x, top + 50 * 5, 100, 24);
  EXPECT_GT(alive.white, 20) << "a player in the game: white";
  EXPECT_GT(out.grey, 20) << "the player who sat out: grey";
  EXPECT_EQ(out.white, 0);
}

TEST_P(StatisticsScreen, TheKeyHelpLeavesThePlayerNamesReadable) {
  SceneFixture scene(GetParam());
  PlaySomeTurns(scene);
  vorla::GameState& s = scene.state;
  vorla::Form_KeyDown(scene.ctx, SDLK_F3);
  vorla::Form_KeyDown(scene.ctx, SDLK_F1);
  const platform::Image screen = scene.Shot(GetParam() == 800 ? "statistics_help" : "statistics_help_1024");
  const int x = s.LayoutOffsetX + 58, top = s.LayoutOffsetY + 191;
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(vorla_test::CountTextInk(screen, x, top + 50 * p, 100, 24).white, 20);
  }
  // The help picture is there, over the figure columns.
  const platform::Image help = vorla_test::DataPicture("Keystroke.bmp", 200, 200);
  EXPECT_LT(vorla_test::MeanDifference(screen, s.LayoutOffsetX + 570, s.LayoutOffsetY + 235,
                                       vorla_test::Crop(help, 0, 0, 200, 40)),
            4);
}

INSTANTIATE_TEST_SUITE_P(GameResults, StatisticsScreen, ::testing::Values(800, 1024));

// Red pixels (player 1) and blue pixels (player 3) in a rectangle.
struct BallInk {
  int red = 0, blue = 0;
};
BallInk CountBallInk(const platform::Image& screen, int x, int y, int width, int height) {
  BallInk ink;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const uint8_t* p = screen.at(column, row);
      if (p[0] > 150 && p[1] < 60 && p[2] < 60) ++ink.red;
      if (p[2] > 150 && p[0] < 60 && p[1] < 60) ++ink.blue;
    }
  return ink;
}

// After the banner has come to rest, the winner is named under it: one
// player by number and kind, team mates as their team, with their balls.
TEST(GameResults, TheWinnerIsNamedUnderTheBanner) {
  struct Case {
    const char* name;
    int width;
    bool teamMateAlive;
  } cases[] = {{"OnePlayer", 800, false}, {"OnePlayer1024", 1024, false}, {"Team", 800, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture scene(c.width);
    PlaySomeTurns(scene);
    vorla::GameState& s = scene.state;
    for (int p = 2; p <= vorla::kMaxPlayers; ++p) s.Players[size_t(p)].Alive = c.teamMateAlive && p == 3;
    s.TurnFlags = vorla::TurnFlag::GameWon;
    s.GameMode = vorla::ModeResults;
    s.StatsPending = true;
    scene.Skip(40);
    ASSERT_TRUE(scene.SkipUntil([&] { return !s.WinnerBanner.Active; }));
    const platform::Image screen = scene.Shot(std::string("winner_named_") + c.name);
    const int left = s.LayoutOffsetX + 300, top = s.LayoutOffsetY + 145;
    EXPECT_GT(vorla_test::CountTextInk(screen, left, top, 320, 40).white, 60) << "the name is written";
    const BallInk balls = CountBallInk(screen, left, top, 320, 40);
    EXPECT_GT(balls.red, 100) << "player 1's ball";
    if (c.teamMateAlive) EXPECT_GT(balls.blue, 100) << "the team mate's ball";
    else EXPECT_LT(balls.blue, 10);
  }
}

TEST(GameResults, TheWinnerBannerFliesInThenRestsBehindTheTable) {
  SceneFixture scene(1024);
  PlaySomeTurns(scene);
  vorla::GameState& s = scene.state;
  // What the rules do when one player is left.
  for (int p = 2; p <= vorla::kMaxPlayers; ++p) s.Players[size_t(p)].Alive = false;
  s.TurnFlags = vorla::TurnFlag::GameWon;
  s.GameMode = vorla::ModeResults;
  s.StatsPending = true;
  scene.Skip(40);
  ASSERT_TRUE(s.WinnerBanner.Active);
  const platform::Image flying = scene.Shot("winner_flying");
  EXPECT_GT(vorla_test::LitAtFront(flying, s.WinnerBanner, 6, 3, 0), 300) << "the banner's trail lights the screen";
  ASSERT_TRUE(scene.SkipUntil([&] { return !s.WinnerBanner.Active; }));
  const platform::Image resting = scene.Shot("winner");
  // At rest the table is drawn over it: player 1's name row is white text.
  EXPECT_GT(vorla_test::CountTextInk(resting, s.LayoutOffsetX + 58, s.LayoutOffsetY + 191 + 50, 100, 24).white, 20);
}

} // namespace
