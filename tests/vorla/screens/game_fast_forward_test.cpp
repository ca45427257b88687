// The fast-forward line at the foot of a game only computers play.
#include <SDL_keycode.h>

#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"

namespace {

using vorla_test::SceneFixture;

// Counts pixels with strong green and weak red and blue. White lettering fails the test on red and
// blue, so the line's white state adds nothing to the count.
int GreenInk(const platform::Image& screen, int x, int y, int width, int height) {
  int ink = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const uint8_t* p = screen.at(column, row);
      if (p[1] > 200 && p[0] < 80 && p[2] < 80) ++ink;
    }
  return ink;
}

TEST(GameFastForward, ALineOffersItAndShowsWhenItIsOn) {
  for (const int width : {800, 1024}) {
    SCOPED_TRACE(width);
    SceneFixture scene(width);
    vorla::GameState& s = scene.state;
    // Only slots already alive are joined, and this comes before StartGame so the game opens with
    // no human to wait for.
    for (int p = 1; p <= vorla::kMaxPlayers; ++p)
      if (s.Players[size_t(p)].Alive) vorla::JoinSlot(s, p, 1);
    // High on the screen, the cursor stays out of the rectangle measured below.
    scene.Pointer(width / 2, 100);
    scene.StartGame();
    ASSERT_EQ(s.GameMode, vorla::ModePlaying);
    // Centred strip ending 14 pixels above the foot: at width 800, x runs from 240 to 559.
    const int x = s.ScreenWidth / 2 - 160, y = s.ScreenHeight - 42, w = 320, h = 28;
    const platform::Image offered = scene.Shot(width == 800 ? "fast_forward_offered" : "fast_forward_offered_1024");
    EXPECT_GT(vorla_test::CountTextInk(offered, x, y, w, h).white, 60) << "\"Space: fast forward\"";
    vorla::Form_KeyDown(scene.ctx, SDLK_SPACE);
    ASSERT_TRUE(s.FastForward);
    const platform::Image on = scene.Shot(width == 800 ? "fast_forward_on" : "fast_forward_on_1024");
    EXPECT_GT(GreenInk(on, x, y, w, h), 60) << "the line turns green while it runs";
  }
}

} // namespace
