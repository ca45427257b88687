// The board painter on small pictures made in memory: tiles in the board
// picture, edge scrolling, the hover cell, fire and splash timing and the
// placement indicator.
#include "vorla/render/board_painter.h"

#include <memory>
#include <vector>

#include "tests/vorla/render/render_fixture.h"
#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/render/load_textures.h"
#include "vorla/render/quads.h"
#include "vorla/rules/board_setup.h"

namespace vorla {
namespace {

// Half open: pixels 10 to 53 of a tile's 64 are filled, which leaves a transparent border for the
// tests to probe.
constexpr int kFootprintFrom = 10, kFootprintTo = 54; // the test tiles' square "hexagon"

// A tile sheet whose tile t is a square of colour (t, 100, 200) inside
// kFootprintFrom..kFootprintTo; the one-ball tile of player 1 only fills
// its middle, so a shrinking tile must leave the rest transparent.
std::shared_ptr<Surface> TestTileSheet(const TileRectTable& rects) {
  // The rectangles must be filled in before this runs, as each tile is painted at the place its
  // entry in rects gives.
  platform::Image sheet = SolidImage(448, 448, 0, 0, 0);
  for (int tile = 0; tile <= 54; ++tile) {
    // Tiles 1 to 6 stay black, which the colour key makes transparent.
    if (tile >= 1 && tile <= 6) continue;
    const Rect& r = rects[tile];
    const int from = tile == 7 ? 28 : kFootprintFrom, to = tile == 7 ? 36 : kFootprintTo;
    for (int y = from; y < to; ++y)
      for (int x = from; x < to; ++x) {
        uint8_t* p = sheet.at(r.left + x, r.top + y);
        // Red holds the tile number, so a test can read from a board pixel which tile was drawn
        // there; 54 fits easily in a byte. Green and blue keep tile 0 from being black and so
        // keyed out.
        p[0] = uint8_t(tile), p[1] = 100, p[2] = 200;
      }
  }
  return std::make_shared<Surface>(std::move(sheet), true);
}

std::shared_ptr<Surface> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return std::make_shared<Surface>(SolidImage(w, h, r, g, b), true);
}

class BoardPainterTest : public RenderFixture {
protected:
  // Builds a full board of existing, unowned cells. FillTileRects comes before TestTileSheet,
  // which reads the table, and painter.Setup() comes last, when pictures, cells and view are in
  // place.
  void SetUp() override {
    RenderFixture::SetUp();
    FillTileRects(layer.TileRects);
    Pictures& p = layer.pictures;
    p.BoardTiles = TestTileSheet(layer.TileRects);
    p.BoardSurface = CreateBlankSurface(750, 1200, false);
    p.BallTexture = Solid(32, 32, 255, 255, 255);
    p.Water = Solid(256, 128, 0, 0, 200);
    p.LightFire = Solid(256, 256, 200, 0, 0);
    // Cells are numbered from 1, so the loop includes kCellCount.
    for (int i = 1; i <= kCellCount; ++i) {
      state.Cells[i].Exists = true;
      state.Cells[i].HomeRect = state.Cells[i].DrawRect = HomeRectOf(i);
      UpdateTile(state, i);
    }
    state.View = {0, 0, 800, 600};
    painter.Setup();
  }

  // Reads the board picture in memory, not the screen, so no frame has to be begun or captured.
  // The bytes are red, green, blue and alpha.
  const uint8_t* BoardPixel(int x, int y) const { return layer.pictures.BoardSurface->pixels().at(x, y); }
  void Step(double ms) { clock.advance(ms); }

  TextPainter text{layer};
  InputState input;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  vorla_test::RecordingSound sound;
  // Members are initialised in the order they are declared, so dc has to follow the objects it is
  // built from, and painter has to follow dc.
  DrawContext dc{state, layer, text, input, clock, sound};
  BoardPainter painter{dc};
};

TEST_F(BoardPainterTest, TileLandsAtItsHomeRectangleAndEraseLeavesItTransparent) {
  // Columns are 47 apart and each lies 27 lower, rows are 54 apart: 2 x 47 = 94, and 54 + 2 x 27 =
  // 108.
  const int cell = CellIndex(3, 2); // home (94, 108)
  CellRecord& c = state.Cells[cell];
  c.Owner = 2, c.Balls = 3;
  UpdateTile(state, cell);
  painter.DrawCellToBoard(cell, true);
  const Rect home = HomeRectOf(cell);
  EXPECT_EQ(BoardPixel(home.left + kFootprintFrom, home.top + kFootprintFrom)[0], c.Tile);
  EXPECT_EQ(BoardPixel(home.left + kFootprintTo - 1, home.top + kFootprintTo - 1)[1], 100);
  EXPECT_EQ(BoardPixel(home.left + kFootprintFrom - 1, home.top + kFootprintFrom)[3], 0) << "outside the tile";

  c.Exists = false;
  // With the record's rectangle moved away, the erase can only hit the right place by working it
  // out from the cell number. The copy in home still tells the test where to look.
  c.HomeRect.left = c.HomeRect.top = -1000; // where a missing cell's rectangle is parked
  painter.DrawCellToBoard(cell, true);
  EXPECT_EQ(BoardPixel(home.left + 32, home.top + 32)[3], 0);
  EXPECT_EQ(BoardPixel(home.left + 32, home.top + 32)[1], 0);
}

TEST_F(BoardPainterTest, ShrinkingTileLeavesNothingBehindAndSparesTheNeighbour) {
  const int cell = CellIndex(1, 1), right = CellIndex(2, 1); // homes (0, 0) and (47, 27)
  state.Cells[right].Owner = 3, state.Cells[right].Balls = 2;
  UpdateTile(state, right);
  // The neighbour is drawn first so that the later redraws of the first cell could damage it. The
  // squares overlap: (60, 40) is (13, 13) within the neighbour, inside its tile, but lies outside
  // the first cell's footprint, which ends at 53. Clearing the whole 64 x 64 square would wipe it.
  painter.DrawCellToBoard(right, true);
  CellRecord& c = state.Cells[cell];
  c.Owner = 1, c.Balls = 6;
  UpdateTile(state, cell);
  painter.DrawCellToBoard(cell, true);
  // Player 1 with six balls has tile 1 x 6 + 6 = 12.
  EXPECT_EQ(BoardPixel(12, 12)[0], 12);
  c.Balls = 1;
  UpdateTile(state, cell);
  painter.DrawCellToBoard(cell, true);
  // The one-ball tile covers only 28 to 35, so this pixel must be cleared by the painter; drawing
  // the new tile over the old would leave it.
  EXPECT_EQ(BoardPixel(12, 12)[3], 0) << "the six-ball tile's pixel stayed";
  EXPECT_EQ(BoardPixel(30, 30)[0], 7);
  // (60, 40) lies in the first cell's square but in the neighbour's tile.
  EXPECT_EQ(BoardPixel(60, 40)[0], state.Cells[right].Tile);
}

TEST_F(BoardPainterTest, SevenBallsShowTheSixBallTile) {
  const int cell = CellIndex(4, 4);
  CellRecord& c = state.Cells[cell];
  c.Owner = 4, c.Balls = 7;
  UpdateTile(state, cell);
  painter.DrawCellToBoard(cell, true);
  // The ball count is capped at six. Uncapped, 4 x 6 + 7 = 31 would be 5 x 6 + 1, the one-ball
  // tile of player 5.
  EXPECT_EQ(BoardPixel(c.HomeRect.left + 32, c.HomeRect.top + 32)[0], 4 * 6 + 6);
}

TEST_F(BoardPainterTest, EdgeScrollStopsAtTheViewLimits) {
  state.ViewLimits = {780, 820, 590, 610}; // min x, max x, min y, max y of View right / bottom
  struct Case {
    const char* name;
    int mouseX, mouseY;
    std::vector<int> rights, bottoms; // after each of three frames
  };
  // A frame moves the view by 8, and a step that would pass a limit is not taken at all: from 784
  // the next would be 776, below 780, so the view stays at 784 and is not pulled to 780. The last
  // case shows that one pixel in from the edge does not scroll.
  const Case cases[] = {
      {"left edge", 0, 300, {792, 784, 784}, {600, 600, 600}},
      {"right edge", 799, 300, {808, 816, 816}, {600, 600, 600}},
      {"top edge", 400, 0, {800, 800, 800}, {592, 592, 592}},
      {"bottom corner", 799, 599, {808, 816, 816}, {608, 608, 608}},
      {"inside", 1, 598, {800, 800, 800}, {600, 600, 600}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    state.View = {0, 0, 800, 600};
    input.MouseX = t.mouseX, input.MouseY = t.mouseY;
    for (size_t i = 0; i < 3; ++i) {
      painter.EdgeScroll();
      EXPECT_EQ(state.View.right, t.rights[i]);
      EXPECT_EQ(state.View.bottom, t.bottoms[i]);
      // Both sides must move together, or the view would change its width.
      EXPECT_EQ(state.View.right - state.View.left, 800);
    }
  }
}

TEST_F(BoardPainterTest, HoverCellIsZeroOffTheMap) {
  // Every entry is 1, so a 0 can only come from the range check.
  state.CellHitMap.assign(static_cast<size_t>(kHitMapWidth) * kHitMapHeight, 1);
  struct Case {
    const char* name;
    int viewLeft, mouseX, expected;
  };
  // The map column is view left plus mouse x: -200 + 100 = -100 and 700 + 30 = 730 are both off
  // the map. Unchecked, such a column would index into a neighbouring row and still give 1.
  const Case cases[] = {{"on the map", 0, 100, 1}, {"left of the map", -200, 100, 0}, {"right of it", 700, 30, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    state.View = {t.viewLeft, 0, t.viewLeft + 800, 600};
    input.MouseX = t.mouseX, input.MouseY = 100;
    beginFrame({0, 0, 0});
    // Drawing the board is also what refreshes HoverCell.
    painter.DrawBoard();
    EXPECT_EQ(state.HoverCell, t.expected);
  }
}

TEST_F(BoardPainterTest, FirePlaysThroughOnceThenSwingsBetweenFiveAndEight) {
  EffectSlot& fire = state.FireSlots[3];
  // Active, at (100, 100), on frame 0, timed from now. Being a reference, fire shows what the
  // painter changes in the slot.
  fire = EffectSlot{true, 100, 100, 0, clock.ticks()};
  std::vector<int> frames;
  for (int i = 0; i < 17; ++i) {
    // Enough time for one frame and no more, so each draw adds one step to the list.
    Step(101);
    painter.DrawBoard();
    frames.push_back(fire.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 6, 7, 8, 7, 6, 5}));
  EXPECT_TRUE(fire.Active);
}

TEST_F(BoardPainterTest, SplashPlaysItsLastFramesOnceAndAnEleventhIsNotShown) {
  for (int k = 1; k <= 11; ++k) {
    EffectSlot& splash = state.SplashSlots[static_cast<size_t>(k)];
    // Spaced 70 apart so that the sampled centres do not share a splash. The eleventh starts at
    // 700, still on the 800-pixel screen, so its absence is not due to clipping.
    splash = EffectSlot{true, float(70 * (k - 1)), 300, 5, clock.ticks()};
  }
  Step(101);
  beginFrame({0, 0, 0});
  painter.DrawBoard();
  const platform::Image image = shot("board_painter_splashes");
  ExpectPixel(image, 32, 332, 0, 0, 200, 3); // the first splash, water over black
  ExpectPixel(image, 9 * 70 + 32, 332, 0, 0, 200, 3);
  ExpectPixel(image, 10 * 70 + 32, 332, 0, 0, 0); // the eleventh
  EXPECT_EQ(state.SplashSlots[1].Frame, 6);
  // The splash that is not shown does not advance either.
  EXPECT_EQ(state.SplashSlots[11].Frame, 5);
  // From frame 6, three more draws bring the first splash to its end, and its slot goes back to
  // inactive with frame 0.
  for (int i = 0; i < 3; ++i) Step(101), painter.DrawBoard();
  EXPECT_FALSE(state.SplashSlots[1].Active);
  EXPECT_EQ(state.SplashSlots[1].Frame, 0);
}

TEST_F(BoardPainterTest, IndicatorFadesThePlacedBalls) {
  state.CurrentPlayer = 1; // red
  painter.ColoursForPlayer(1);
  struct Case {
    int ballsLeft;
    bool fourthOpaque;
  };
  for (const Case t : {Case{4, true}, Case{1, false}}) {
    SCOPED_TRACE(t.ballsLeft);
    state.Players[1].BallsLeft = t.ballsLeft;
    beginFrame({100, 100, 100});
    painter.DrawIndicator();
    const platform::Image image = shot("board_painter_indicator_" + std::to_string(t.ballsLeft));
    ExpectPixel(image, 31, 27, 255, 0, 0);  // the first ball, opaque
    // With one ball left the fourth is faint: 139 is 75 + 64, a quarter of red's 255 added to the
    // shadowed background, while green and blue stay at 75.
    ExpectPixel(image, 136, 27, t.fourthOpaque ? 255 : 139, t.fourthOpaque ? 0 : 75, t.fourthOpaque ? 0 : 75, 3);
    // The first ball's shadow darkens the background to three quarters.
    ExpectPixel(image, 52, 48, 75, 75, 75, 3);
  }
}

} // namespace
} // namespace vorla
