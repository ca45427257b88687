// The playing screen's own drawing: the money counter, the weapon bar with
// its information panel, a bought weapon at the pointer and the cursor with
// the carried ball.
#include <SDL_keycode.h>

#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/render/screens_texts.h"
#include "vorla/rules/weapons.h"

namespace {

using vorla_test::SceneFixture;

// A started game on the human first player's turn, waiting for a click.
class PlayingScene : public ::testing::Test {
protected:
  void SetUp() override {
    scene.Pointer(400, 420);
    scene.StartGame();
    ASSERT_EQ(scene.state.GameMode, vorla::ModePlaying);
    ASSERT_EQ(scene.state.TurnFlags, vorla::TurnFlag::AwaitInput);
    ASSERT_FALSE(Current().IsComputer);
  }
  vorla::PlayerRecord& Current() { return scene.state.Players[size_t(scene.state.CurrentPlayer)]; }
  void PointAtSlot(int slot) {
    const vorla::Rect r = vorla::WeaponSlotRect(scene.state, slot);
    scene.Pointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  SceneFixture scene;
};

// Share of the glyph's drawn pixels that the screen shows unchanged at
// character position i of the counter.
double GlyphMatch(const platform::Image& screen, const platform::Image& sheet, int screenWidth, int i, int code) {
  const int left = (code - 1) % 6 * 40, top = (code - 1) / 6 * 40;
  int drawn = 0, same = 0;
  // The next character's shadow falls over the glyph's right edge: compare the rest.
  for (int gy = 0; gy < 40; ++gy)
    for (int gx = 0; gx < 30; ++gx) {
      const uint8_t* g = sheet.at(left + gx, top + gy);
      if (g[0] == 0 && g[1] == 0 && g[2] == 0) continue;
      ++drawn;
      const uint8_t* p = screen.at(screenWidth - 325 + 26 * i + gx, 10 + gy);
      if (p[0] == g[0] && p[1] == g[1] && p[2] == g[2]) ++same;
    }
  return drawn ? double(same) / drawn : 0;
}

TEST_F(PlayingScene, MoneyAboveTheCapShowsTheCapInTenGlyphs) {
  Current().Money = 12345678;
  const platform::Image screen = scene.Shot("play_hud");
  EXPECT_EQ(Current().Money, vorla::kMoneyCap) << "the stored money is lowered to the cap";
  const platform::Image sheet = vorla_test::DataPicture("Text_Texture.bmp", 256, 100);
  const int codes[] = {12, 9, 11, 9, 9, 9, 11, 9, 9, 9}; // "$9,999,999"
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE("character " + std::to_string(i));
    EXPECT_GT(GlyphMatch(screen, sheet, 800, i, codes[i - 1]), 0.95);
  }
}

// The weapon whose icon, at size x size, the screen at (x, y) resembles most.
int ClosestIcon(const platform::Image& screen, int x, int y, int size) {
  int best = 0;
  double bestDifference = 1e9;
  for (int weapon = 1; weapon <= vorla::kWeaponCount; ++weapon) {
    const double d = vorla_test::MeanDifference(screen, x, y, vorla_test::WeaponIcon(weapon, size));
    if (d < bestDifference) best = weapon, bestDifference = d;
  }
  return best;
}

TEST_F(PlayingScene, PointingAtSlotThreeShowsItsPanelAndIconUntilThePointerLeaves) {
  const int x = scene.state.LayoutOffsetX;
  PointAtSlot(2);
  scene.Frame();
  const platform::Image panelOfWeapon2 = scene.drawing.layer.pictures.Blank256->pixels();

  // At the slot's left edge the pointer and its ball leave the lifted icon's right half free.
  const vorla::Rect slot = vorla::WeaponSlotRect(scene.state, 3);
  scene.Pointer(slot.left + 2, slot.bottom);
  scene.Frame();
  const platform::Image on = scene.Shot("weapon_panel");
  EXPECT_EQ(scene.state.SelectedWeapon, 3);
  EXPECT_EQ(ClosestIcon(on, x + 200, 175, 34), 3) << "weapon 3's big icon on the panel";
  const platform::Image liftedHalf = vorla_test::Crop(vorla_test::WeaponIcon(3, 40), 22, 0, 18, 18);
  EXPECT_LT(vorla_test::MeanDifference(on, x + 160 + 90 + 22, 10, liftedHalf), 4)
      << "the pointed icon lifts out of the bar at full size";
  EXPECT_NE(scene.drawing.layer.pictures.Blank256->pixels().pixels, panelOfWeapon2.pixels)
      << "the panel picture was redrawn for weapon 3";

  // At the slot's bottom right the carried ball would sit on the icon's top
  // left, clear of the cursor: on the bar the pointer carries no ball.
  scene.Pointer(slot.right - 2, slot.bottom - 1);
  scene.Frame();
  const platform::Image right = scene.Shot("weapon_panel_pointer_right");
  const platform::Image topLeft = vorla_test::Crop(vorla_test::WeaponIcon(3, 40), 0, 0, 14, 17);
  EXPECT_LT(vorla_test::MeanDifference(right, x + 160 + 90, 10, topLeft), 4) << "no ball over the pointed icon";

  scene.Pointer(400, 420);
  scene.Frame();
  const platform::Image off = scene.Shot("weapon_panel_gone");
  EXPECT_GT(vorla_test::MeanDifference(off, x + 200, 175, vorla_test::WeaponIcon(3, 34)),
            2 * vorla_test::MeanDifference(on, x + 200, 175, vorla_test::WeaponIcon(3, 34)))
      << "the panel is gone the next frame";
}

TEST_F(PlayingScene, ABoughtWeaponHangsAtThePointerWhileTargeting) {
  Current().Money = 1000000;
  PointAtSlot(vorla::WeaponBomb);
  scene.Frame();
  const vorla::Rect r = vorla::WeaponSlotRect(scene.state, vorla::WeaponBomb);
  scene.Pointer((r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
  scene.Frame();
  ASSERT_TRUE(scene.state.TurnFlags & vorla::TurnFlag::Targeting);
  scene.Pointer(470, 330);
  scene.Skip(3);
  const platform::Image screen = scene.Shot("weapon_targeting");
  EXPECT_EQ(ClosestIcon(screen, 470 - 40, 330 - 40, 40), vorla::WeaponBomb);

  // Near the left edge the icon is cut, not squeezed: its right half shows at x 0..19.
  scene.Pointer(20, 300);
  scene.Frame();
  const platform::Image edge = scene.Shot("weapon_targeting_edge");
  const platform::Image rightHalf = vorla_test::Crop(vorla_test::WeaponIcon(vorla::WeaponBomb, 40), 20, 0, 20, 20);
  EXPECT_LT(vorla_test::MeanDifference(edge, 0, 260, rightHalf), 4);
}

TEST_F(PlayingScene, TheCursorCarriesABallOfThePlayersColour) {
  scene.Pointer(300, 450);
  scene.Skip(25);
  const platform::Image screen = scene.Shot("cursor_carry");
  // The ball's centre, 42 - 16 pixels up and left of the pointer: player 1 is red.
  const uint8_t* ball = screen.at(300 - 26, 450 - 20);
  EXPECT_GT(ball[0], ball[1] + 60);
  EXPECT_GT(ball[0], ball[2] + 60);
}

} // namespace
