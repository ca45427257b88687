// The board as the player sees it, on the real data: the fly-in, the hover
// glow with the capture preview, every weapon effect, the items, a fire and
// a mine going off, each checked in the picture it leaves on the screen.
#include <functional>

#include "tests/vorla/screens/game_screens_pixels.h"
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/rules/cell_items.h"
#include "vorla/rules/chain_reaction.h"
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

// Draws a frame as the program does without moving the clock on, so two
// renders see the same backdrop.
platform::Image RenderNow(SceneFixture& scene) {
  scene.window->beginFrame();
  vorla::BeginFrame(scene.drawing.layer);
  vorla::RunPhaseFrame(scene.ctx, scene.drawing);
  return scene.window->readBackBuffer();
}

// Sum of the colour channels over a rectangle, sampled every other pixel.
long Brightness(const platform::Image& screen, const vorla::Rect& r) {
  long sum = 0;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2) sum += screen.at(x, y)[0] + screen.at(x, y)[1] + screen.at(x, y)[2];
  return sum * 4 / ((r.right - r.left) * (r.bottom - r.top));
}

int RedPixels(const platform::Image& screen, const vorla::Rect& r) {
  int red = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint8_t* p = screen.at(x, y);
      red += p[0] > 150 && p[1] < 70 && p[2] < 70;
    }
  return red;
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

// The screen rectangle of a cell's 64 x 64 square as it is drawn now.
vorla::Rect OnScreen(const GameState& s, int cell) {
  const vorla::Rect& r = s.Cells[cell].DrawRect;
  return {r.left - s.View.left, r.top - s.View.top, r.right - s.View.left, r.bottom - s.View.top};
}

bool Inside(const vorla::Rect& r, int width, int height) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Mean difference per channel of a cell's square between two screens.
double CellChange(const GameState& s, const platform::Image& a, const platform::Image& b, int cell) {
  const vorla::Rect r = OnScreen(s, cell);
  return vorla_test::MeanDifference(a, r.left, r.top, vorla_test::Crop(b, r.left, r.top, 64, 64));
}

// A cell four cells or more from `cell`, in the middle of the
// screen clear of the weapon bar and the money counter, to tell an effect
// from the backdrop turning behind the board.
int FarCell(const GameState& s, int cell) {
  const CellRecord& c = s.Cells[cell];
  for (int i = 1; i <= vorla::kCellCount; ++i) {
    const CellRecord& o = s.Cells[i];
    const float dx = o.CentreX - c.CentreX, dy = o.CentreY - c.CentreY;
    const vorla::Rect r = OnScreen(s, i);
    if (o.Exists && dx * dx + dy * dy > 190.0f * 190.0f && r.left >= 100 && r.right <= s.ScreenWidth - 100 &&
        r.top >= 150 && r.bottom <= s.ScreenHeight - 100)
      return i;
  }
  return 0;
}

// A screen and the board view it was drawn with.
struct Screen {
  platform::Image image;
  vorla::Rect view;
};

// Mean difference per channel of a cell's square between the screen now
// and an earlier one, wherever the view had the cell then.
double CellChangeSince(const GameState& s, const platform::Image& now, const Screen& then, int cell) {
  const vorla::Rect r = OnScreen(s, cell);
  const int x = s.Cells[cell].DrawRect.left - then.view.left, y = s.Cells[cell].DrawRect.top - then.view.top;
  return vorla_test::MeanDifference(now, r.left, r.top, vorla_test::Crop(then.image, x, y, 64, 64));
}

// The effect on `cell` changed the cell's square, and far more than the
// backdrop's turning and the view's glide changed a cell elsewhere.
void ExpectEffectOn(const GameState& s, const Screen& before, const platform::Image& after, int cell) {
  const int far = FarCell(s, cell);
  ASSERT_NE(far, 0);
  const double there = CellChangeSince(s, after, before, cell), elsewhere = CellChangeSince(s, after, before, far);
  EXPECT_GT(there, 2 + 3 * elsewhere) << "the effect shows on cell " << cell << " (elsewhere " << elsewhere << ")";
}

Screen ScreenNow(SceneFixture& scene) {
  platform::Image image = RenderNow(scene);
  return {std::move(image), scene.state.View};
}

TEST(BoardScreens, FlyInMidFlight) {
  SceneFixture scene;
  vorla::Begin(scene.ctx);
  scene.Skip(8);
  const platform::Image screen = scene.Shot("board_flyin");
  const GameState& s = scene.state;
  ASSERT_EQ(s.GameMode, vorla::ModeBoardIntro);
  EXPECT_GT(s.FlyingCount, 0);
  // The last cell drawn that is still flying and wholly on screen shows its
  // tile away from home: the middle of the hexagon is the tile's.
  int flying = 0;
  for (const int cell : vorla::VisibleCells(s, s.View.left, s.View.top))
    if (s.Cells[cell].Exists && s.Cells[cell].FlyingIn && Inside(OnScreen(s, cell), s.ScreenWidth, s.ScreenHeight))
      flying = cell;
  ASSERT_NE(flying, 0);
  const vorla::Rect at = OnScreen(s, flying);
  EXPECT_FALSE(s.Cells[flying].DrawRect == s.Cells[flying].HomeRect);
  const vorla::Rect* tile = &scene.drawing.layer.TileRects[s.Cells[flying].Tile];
  const platform::Image middle =
      vorla_test::Crop(scene.drawing.layer.pictures.BoardTiles->pixels(), tile->left + 22, tile->top + 22, 20, 20);
  EXPECT_LT(vorla_test::MeanDifference(screen, at.left + 22, at.top + 22, middle), 4);
}

class HoverPreview : public ::testing::TestWithParam<int> {};

TEST_P(HoverPreview, GlowSitsOnTheCellUnderThePointer) {
  SceneFixture scene(GetParam());
  const int centre = StartPlaying(scene);
  const int mine = Link(scene.state, centre, 3);
  Put(scene, mine, 1, 2);
  PointAt(scene, mine);
  scene.input.DeviceRight = true; // the capture preview
  scene.Skip(20);
  const platform::Image screen = scene.Shot(GetParam() == 800 ? "play_hover_preview" : "play_hover_preview_1024");
  EXPECT_EQ(scene.state.HoverCell, mine);
  // The glow lights the pointed cell up against the same frame drawn with
  // the pointer away.
  PointAt(scene, FarCell(scene.state, mine));
  scene.input.DeviceRight = false;
  const platform::Image away = RenderNow(scene);
  EXPECT_GT(Brightness(screen, OnScreen(scene.state, mine)), Brightness(away, OnScreen(scene.state, mine)) + 5);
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
  const Screen before = ScreenNow(scene);
  if (w.weapon == vorla::WeaponXMines) target = Link(scene.state, target, 6);
  if (w.weapon == vorla::WeaponWater) vorla::StartFire(scene.ctx, target);
  GameState& s = scene.state;
  // What a purchase and the targeting click leave behind.
  s.SelectedWeapon = w.weapon;
  s.HoverCell = s.FocusCell = target;
  s.TurnFlags = TurnFlag::WeaponActive;
  vorla::LaunchWeapon(scene.ctx, w.weapon);
  ASSERT_TRUE(scene.SkipUntil([&] { return w.showing(s); })) << w.name;
  const platform::Image after = scene.Shot(std::string("weapon_") + w.name);
  ExpectEffectOn(s, before, after, target);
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
  const Screen before = ScreenNow(scene);
  scene.state.Cells[cell].Item = static_cast<uint8_t>(t.item);
  scene.sound.stillPlaying.push_back(vorla::Snd_Turn); // the extra turn lasts as long as its sound
  vorla::StartItemEvent(scene.ctx, cell);
  scene.Skip(t.frames);
  // Items 1 and 2 are caught on their first frame (the coin shows its face).
  if (t.item != 3) {
    ASSERT_TRUE(scene.SkipUntil([&] { return scene.state.ItemAnim.Frame == 1; }));
  }
  EXPECT_TRUE(scene.state.TurnFlags & TurnFlag::ItemEvent);
  const platform::Image after = scene.Shot(std::string("item_") + t.name);
  ExpectEffectOn(scene.state, before, after, cell);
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
  ASSERT_TRUE(scene.SkipUntil([&] { return !scene.state.Stars[1].Active && scene.state.StarArrivedTick[1] != 0; }));
  ASSERT_TRUE(scene.SkipUntil([&] { return !(scene.state.TurnFlags & TurnFlag::ItemEvent); }, 300));
  const platform::Image screen = scene.Shot("item_star_burst_landed");
  // Every neighbour that was no mine is the current player's now, and shows
  // a ball of player 1's red.
  for (int k = 1; k <= 6; ++k) {
    const int n = Link(scene.state, centre, k);
    if (n == 0 || scene.state.Cells[n].Owner == vorla::kMineOwner) continue;
    SCOPED_TRACE(k);
    EXPECT_EQ(scene.state.Cells[n].Owner, 1);
    const vorla::Rect r = OnScreen(scene.state, n);
    if (!Inside(r, scene.state.ScreenWidth, scene.state.ScreenHeight)) continue;
    EXPECT_GT(RedPixels(screen, r), 40);
  }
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
  scene.Skip(40);
  EXPECT_TRUE(scene.state.FireSlots[1].Active);
  const platform::Image burning = scene.Shot("burning_cell");
  // The flames over the balls are dimmer than over the empty cell, and the
  // balls' picture comes through them.
  const double overBalls = CellChange(scene.state, burning, unburnt, centre);
  const double overEmpty = CellChange(scene.state, burning, unburnt, empty);
  EXPECT_GT(overBalls, 3) << "the cell burns visibly";
  EXPECT_LT(overBalls, 0.6 * overEmpty);
  EXPECT_LT(overBalls, 30);
}

TEST(BoardScreens, MineHitExplodesOnTheMine) {
  SceneFixture scene;
  const int centre = StartPlaying(scene);
  const int mines = Link(scene.state, centre, 6);
  Put(scene, mines, vorla::kMineOwner, 3);
  const Screen before = ScreenNow(scene);
  // The mine cell loses one mine to an overflowing ball.
  scene.state.Cells[mines].NextBalls = 2;
  Put(scene, mines, vorla::kMineOwner, 2);
  vorla::StartHitEffect(scene.ctx, mines);
  // From 3 mines to 2: the explosion covers the third mine's spot.
  const CellRecord& c = scene.state.Cells[mines];
  EXPECT_EQ(scene.state.BlockHits[1].X, float(c.DrawRect.left - scene.state.View.left + 27));
  EXPECT_EQ(scene.state.BlockHits[1].Y, float(c.DrawRect.top - scene.state.View.top + 8));
  ASSERT_TRUE(scene.SkipUntil([&] { return scene.state.BlockHits[1].Frame >= 4; }));
  EXPECT_EQ(scene.state.BlockHitsRunning, 1);
  const platform::Image after = scene.Shot("mine_hit");
  ExpectEffectOn(scene.state, before, after, mines);
}

} // namespace
