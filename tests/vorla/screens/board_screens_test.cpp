// The board as the player sees it, on the real data: the fly-in, the hover
// glow with the capture preview, every weapon effect, the items, a fire and
// a mine going off. Each test keeps its picture under build/screenshots.
#include <functional>

#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/rules/weapon_effects.h"
#include "vorla/rules/weapons.h"

namespace {

using vorla::CellRecord;
using vorla::GameState;
using vorla_test::SceneFixture;
namespace TurnFlag = vorla::TurnFlag;

// The existing cell nearest the screen centre whose six neighbours exist.
int CellNearCentre(const GameState& s) {
  int best = 0;
  float bestDistance = 1e9f;
  for (int i = 1; i <= vorla::kCellCount; ++i) {
    const CellRecord& c = s.Cells[i];
    bool inner = c.Exists;
    for (int k = 1; k <= 6 && inner; ++k) inner = c.Links[static_cast<size_t>(k)] != 0;
    if (!inner) continue;
    const float dx = c.CentreX - float(s.View.left) - float(s.ScreenWidth) / 2;
    const float dy = c.CentreY - float(s.View.top) - float(s.ScreenHeight) / 2;
    if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = i;
  }
  return best;
}

int Link(const GameState& s, int cell, int k) { return s.Cells[cell].Links[static_cast<size_t>(k)]; }

// Gives a cell an owner and balls and repaints it, as the rules do.
void Put(SceneFixture& scene, int cell, int owner, int balls) {
  scene.state.Cells[cell].Owner = owner;
  scene.state.Cells[cell].Balls = balls;
  vorla::UpdateTile(scene.state, cell);
  scene.drawing.board.DrawCellToBoard(cell, true);
}

void PointAt(SceneFixture& scene, int cell) {
  const CellRecord& c = scene.state.Cells[cell];
  scene.Pointer(int(c.CentreX) - scene.state.View.left, int(c.CentreY) - scene.state.View.top);
}

// Runs frames until `ready` holds; false when it never did.
bool FramesUntil(SceneFixture& scene, const std::function<bool()>& ready, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (ready()) return true;
    scene.Frame();
  }
  return ready();
}

// A game in progress: player 1 (human) to move, with a small fight around
// the cell nearest the centre.
int StartPlaying(SceneFixture& scene) {
  scene.StartGame();
  EXPECT_EQ(scene.state.TurnFlags, TurnFlag::AwaitInput);
  const int centre = CellNearCentre(scene.state);
  Put(scene, centre, 2, 4);
  Put(scene, Link(scene.state, centre, 1), 2, 2);
  Put(scene, Link(scene.state, centre, 2), 1, 3);
  Put(scene, Link(scene.state, centre, 4), 3, 1);
  Put(scene, Link(scene.state, centre, 5), 1, 5);
  PointAt(scene, centre);
  return centre;
}

TEST(BoardScreens, FlyInMidFlight) {
  SceneFixture scene;
  vorla::Begin(scene.ctx);
  scene.Frames(8);
  ASSERT_EQ(scene.state.GameMode, vorla::ModeBoardIntro);
  EXPECT_GT(scene.state.FlyingCount, 0);
  scene.Shot("board_flyin");
}

class HoverPreview : public ::testing::TestWithParam<int> {};

TEST_P(HoverPreview, GlowSitsOnTheCellUnderThePointer) {
  SceneFixture scene(GetParam());
  const int centre = StartPlaying(scene);
  const int mine = Link(scene.state, centre, 3);
  Put(scene, mine, 1, 2);
  PointAt(scene, mine);
  scene.input.DeviceRight = true; // the capture preview
  scene.Frames(20);
  EXPECT_EQ(scene.state.HoverCell, mine);
  // Every visible tile's hexagon answers to its own cell under the pointer.
  const GameState& s = scene.state;
  const int inside[][2] = {{0, 0}, {-25, 0}, {25, 0}, {0, -23}, {0, 23}, {-12, -21}, {12, 21}};
  for (int cell = 1; cell <= vorla::kCellCount; ++cell) {
    if (!s.Cells[cell].Exists || !vorla::RectsIntersect(s.Cells[cell].HomeRect, s.View)) continue;
    for (const auto& d : inside) {
      const int x = s.Cells[cell].HomeRect.left + 31 + d[0], y = s.Cells[cell].HomeRect.top + 31 + d[1];
      EXPECT_EQ(vorla::CellAtBoardPixel(s, x, y), cell) << "board pixel " << x << "," << y;
    }
  }
  scene.Shot(GetParam() == 800 ? "play_hover_preview" : "play_hover_preview_1024");
}

INSTANTIATE_TEST_SUITE_P(BothSizes, HoverPreview, ::testing::Values(800, 1024));

struct WeaponCase {
  int weapon;
  const char* name;
  std::function<bool(const GameState&)> showing; // the effect is mid-animation
};

bool SlotAtFrame(const GameState& s, int slot, int frame) {
  const vorla::StrikeSlot& k = s.StrikeSlots[static_cast<size_t>(slot)];
  return k.Active && k.Frame >= frame;
}

int ActiveSlots(const GameState& s) {
  int active = 0;
  for (const vorla::StrikeSlot& slot : s.StrikeSlots) active += slot.Active ? 1 : 0;
  return active;
}

class WeaponEffects : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(WeaponEffects, ShowMidAnimation) {
  const WeaponCase& w = GetParam();
  SceneFixture scene;
  int target = StartPlaying(scene);
  if (w.weapon == vorla::WeaponXMines) target = Link(scene.state, target, 6);
  if (w.weapon == vorla::WeaponWater) vorla::StartFire(scene.ctx, target);
  GameState& s = scene.state;
  // What a purchase and the targeting click leave behind.
  s.SelectedWeapon = w.weapon;
  s.HoverCell = s.FocusCell = target;
  s.TurnFlags = TurnFlag::WeaponActive;
  vorla::LaunchWeapon(scene.ctx, w.weapon);
  ASSERT_TRUE(FramesUntil(scene, [&] { return w.showing(s); })) << w.name;
  scene.Shot(std::string("weapon_") + w.name);
}

INSTANTIATE_TEST_SUITE_P(
    AllSeven, WeaponEffects,
    ::testing::Values(
        WeaponCase{vorla::WeaponAirStrike, "air_strike",
                   [](const GameState& s) { return ActiveSlots(s) >= 6; }},
        WeaponCase{vorla::WeaponXMines, "x_mines", [](const GameState& s) { return s.SelectedWeapon == 0; }},
        WeaponCase{vorla::WeaponMissileBarrage, "missile_barrage",
                   [](const GameState& s) { return SlotAtFrame(s, 2, 3); }},
        WeaponCase{vorla::WeaponBomb, "bomb", [](const GameState& s) { return SlotAtFrame(s, 1, 6); }},
        WeaponCase{vorla::WeaponMissile, "missile",
                   [](const GameState& s) {
                     return SlotAtFrame(s, s.MissileFirst, 5) && SlotAtFrame(s, s.MissileFirst + 1, 1);
                   }},
        WeaponCase{vorla::WeaponLightning, "lightning", [](const GameState& s) { return SlotAtFrame(s, 1, 4); }},
        WeaponCase{vorla::WeaponWater, "water", [](const GameState& s) { return SlotAtFrame(s, 1, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemCase {
  int item;
  const char* name;
  int frames;
};

class ItemEffects : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemEffects, ShowOnTheItemCell) {
  const ItemCase& t = GetParam();
  SceneFixture scene;
  const int centre = StartPlaying(scene);
  const int cell = Link(scene.state, centre, 2);
  scene.state.Cells[cell].Item = static_cast<uint8_t>(t.item);
  scene.sound.stillPlaying.push_back(vorla::Snd_Turn); // the extra turn lasts as long as its sound
  vorla::StartItemEvent(scene.ctx, cell);
  scene.Frames(t.frames);
  // Items 1 and 2 are caught on their first frame (the coin shows its face).
  if (t.item != 3) {
    ASSERT_TRUE(FramesUntil(scene, [&] { return scene.state.ItemAnim.Frame == 1; }));
  }
  EXPECT_TRUE(scene.state.TurnFlags & TurnFlag::ItemEvent);
  scene.Shot(std::string("item_") + t.name);
}

INSTANTIATE_TEST_SUITE_P(AllThree, ItemEffects,
                         ::testing::Values(ItemCase{1, "extra_turn", 40}, ItemCase{2, "money", 40},
                                           ItemCase{3, "star_burst", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardScreens, StarsLandAndConvertTheirNeighbours) {
  SceneFixture scene;
  const int centre = StartPlaying(scene);
  scene.state.Cells[centre].Item = 3;
  vorla::StartItemEvent(scene.ctx, centre);
  ASSERT_TRUE(FramesUntil(scene, [&] { return !scene.state.Stars[1].Active && scene.state.StarArrivedTick[1] != 0; }));
  scene.Frames(30);
  scene.Shot("item_star_burst_landed");
}

// Mean difference per channel of a cell's 64 x 64 square between two screens.
double CellChange(const SceneFixture& scene, const platform::Image& a, const platform::Image& b, int cell) {
  const CellRecord& c = scene.state.Cells[cell];
  const int x = c.DrawRect.left - scene.state.View.left, y = c.DrawRect.top - scene.state.View.top;
  return vorla_test::MeanDifference(a, x, y, vorla_test::Crop(b, x, y, 64, 64));
}

TEST(BoardScreens, BurningCellsKeepTheirBallsReadable) {
  SceneFixture scene;
  const int centre = StartPlaying(scene);
  const int empty = Link(scene.state, centre, 3);
  ASSERT_EQ(scene.state.Cells[empty].Owner, 0);
  scene.Pointer(5, 300);
  const platform::Image unburnt = scene.Shot("burning_cell_before");
  vorla::StartFire(scene.ctx, centre);
  vorla::StartFire(scene.ctx, empty);
  scene.Frames(40);
  EXPECT_TRUE(scene.state.FireSlots[1].Active);
  const platform::Image burning = scene.Shot("burning_cell");
  // The flames over the balls are dimmer than over the empty cell, and the
  // balls' picture comes through them.
  const double overBalls = CellChange(scene, burning, unburnt, centre);
  const double overEmpty = CellChange(scene, burning, unburnt, empty);
  EXPECT_GT(overBalls, 3) << "the cell burns visibly";
  EXPECT_LT(overBalls, 0.6 * overEmpty);
  EXPECT_LT(overBalls, 30);
}

TEST(BoardScreens, MineHitExplodesOnTheMine) {
  SceneFixture scene;
  const int centre = StartPlaying(scene);
  const int mines = Link(scene.state, centre, 6);
  Put(scene, mines, vorla::kMineOwner, 3);
  // The mine cell loses one mine to an overflowing ball.
  scene.state.Cells[mines].NextBalls = 2;
  Put(scene, mines, vorla::kMineOwner, 2);
  vorla::StartHitEffect(scene.ctx, mines);
  // From 3 mines to 2: the explosion covers the third mine's spot.
  const CellRecord& c = scene.state.Cells[mines];
  EXPECT_EQ(scene.state.BlockHits[1].X, float(c.DrawRect.left - scene.state.View.left + 27));
  EXPECT_EQ(scene.state.BlockHits[1].Y, float(c.DrawRect.top - scene.state.View.top + 8));
  ASSERT_TRUE(FramesUntil(scene, [&] { return scene.state.BlockHits[1].Frame >= 4; }));
  EXPECT_EQ(scene.state.BlockHitsRunning, 1);
  scene.Shot("mine_hit");
}

} // namespace
