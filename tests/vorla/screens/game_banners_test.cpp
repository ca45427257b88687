// The banners the rules fly in: a player's name at the turn change, and the
// elimination banner with the name of the player who is out.
#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/rules/eliminations.h"

namespace {

using vorla_test::SceneFixture;

TEST(GameBanners, ThePlayerBannerFliesInAtTheTurnChange) {
  SceneFixture scene;
  scene.Pointer(700, 500);
  scene.StartGame();
  vorla::NextPlayer(scene.ctx);
  scene.state.TurnFlags |= vorla::TurnFlag::BannerActive | vorla::TurnFlag::ViewFollow;
  scene.Skip(30);
  ASSERT_TRUE(scene.state.PlayerBanner.Active) << "still flying";
  const platform::Image screen = scene.Shot("player_banner");
  EXPECT_GT(vorla_test::LitAtFront(screen, scene.state.PlayerBanner, 8, 2, 0), 300);
}

TEST(GameBanners, AnEliminatedPlayersBannerAndTheEliminationBannerFlyTogether) {
  SceneFixture scene;
  scene.Pointer(700, 500);
  scene.StartGame();
  scene.state.Players[2].BallsOnBoard = 0;
  vorla::CheckEliminations(scene.ctx);
  ASSERT_EQ(scene.state.EliminatedPlayer, 2);
  scene.Skip(40);
  ASSERT_TRUE(scene.state.EliminationBanner.Active);
  const platform::Image screen = scene.Shot("elimination_banner");
  // Drawn at scale 2: half its size again on every side.
  EXPECT_GT(vorla_test::LitAtFront(screen, scene.state.EliminationBanner, 8, 1, 72), 300);
}

} // namespace
