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

INSTANTIATE_TEST_SUITE_P(GameResults, StatisticsScreen, ::testing::Values(800, 1024));

TEST(GameResults, TheWinnerBannerFliesInThenRestsBehindTheTable) {
  SceneFixture scene(1024);
  PlaySomeTurns(scene);
  vorla::GameState& s = scene.state;
  // What the rules do when one player is left.
  for (int p = 2; p <= vorla::kMaxPlayers; ++p) s.Players[size_t(p)].Alive = false;
  s.TurnFlags = vorla::TurnFlag::GameWon;
  s.GameMode = vorla::ModeResults;
  s.StatsPending = true;
  scene.Frames(40);
  ASSERT_TRUE(s.WinnerBanner.Active);
  scene.Shot("winner_flying");
  for (int i = 0; i < 600 && s.WinnerBanner.Active; ++i) scene.Frame();
  ASSERT_FALSE(s.WinnerBanner.Active);
  scene.Shot("winner");
}

} // namespace
