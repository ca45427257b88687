// The banners the rules fly in: a player's name at the turn change, and the
// elimination banner with the name of the player who is out.
#include <algorithm>

#include "tests/vorla/screens/scene_fixture.h"

namespace {

using vorla_test::SceneFixture;

// Bright pixels around the foremost copy of a banner's trail (copy `trail`,
// `spacing` path points apart), `grow` pixels more on each side: the
// additive trail lights the picture up.
int LitAtFront(const platform::Image& screen, const vorla::MovingSprite& banner, int trail, int spacing, int grow) {
  const size_t idx = size_t(std::min(spacing * trail + banner.CurrentStep, banner.Steps));
  const vorla::SpritePoint at = banner.Path.at(idx);
  int lit = 0;
  for (int row = int(at.y) - grow; row < int(at.y) + banner.Height + grow; ++row)
    for (int column = int(at.x) - grow; column < int(at.x) + banner.Width + grow; ++column) {
      if (column < 0 || row < 0 || column >= screen.width || row >= screen.height) continue;
      const uint8_t* p = screen.at(column, row);
      if (p[0] + p[1] + p[2] > 450) ++lit;
    }
  return lit;
}

TEST(GameBanners, ThePlayerBannerFliesInAtTheTurnChange) {
  SceneFixture scene;
  scene.Pointer(700, 500);
  scene.StartGame();
  vorla::NextPlayer(scene.ctx);
  scene.state.TurnFlags |= vorla::TurnFlag::BannerActive | vorla::TurnFlag::ViewFollow;
  scene.Frames(30);
  ASSERT_TRUE(scene.state.PlayerBanner.Active) << "still flying";
  const platform::Image screen = scene.Shot("player_banner");
  EXPECT_GT(LitAtFront(screen, scene.state.PlayerBanner, 8, 2, 0), 300);
}

TEST(GameBanners, AnEliminatedPlayersBannerAndTheEliminationBannerFlyTogether) {
  SceneFixture scene;
  scene.Pointer(700, 500);
  scene.StartGame();
  scene.state.Players[2].BallsOnBoard = 0;
  vorla::CheckEliminations(scene.ctx);
  ASSERT_EQ(scene.state.EliminatedPlayer, 2);
  scene.Frames(40);
  ASSERT_TRUE(scene.state.EliminationBanner.Active);
  const platform::Image screen = scene.Shot("elimination_banner");
  // Drawn at scale 2: half its size again on every side.
  EXPECT_GT(LitAtFront(screen, scene.state.EliminationBanner, 8, 1, 72), 300);
}

} // namespace
