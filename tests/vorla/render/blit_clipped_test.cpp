#include "vorla/render/render_layer.h"

#include "tests/vorla/render/render_fixture.h"
#include "vorla/render/blit_clipped.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

class BlitClippedTest : public RenderFixture {
protected:
  // A board sheet whose 64 x 64 cells carry their column and row in red and
  // green, with a keyed pixel in each cell's centre.
  static Surface TileSheet() {
    platform::Image sheet = SolidImage(448, 448, 0, 0, 0);
    for (int y = 0; y < 448; ++y)
      for (int x = 0; x < 448; ++x) {
        uint8_t* p = sheet.at(x, y);
        const bool centre = x % 64 == 32 && y % 64 == 32;
        p[0] = centre ? 0 : uint8_t(30 * (x / 64 + 1));
        p[1] = centre ? 0 : uint8_t(30 * (y / 64 + 1));
        p[2] = 0;
      }
    return Surface(sheet, true);
  }
};

TEST_F(BlitClippedTest, TileLandsAtItsHomeRectangle) {
  FillTileRects(layer.TileRects);
  Surface sheet = TileSheet();
  struct Case {
    int tile, homeX, homeY, column, row;
  };
  const Case cases[] = {{0, 100, 100, 1, 7}, {7, 200, 100, 1, 1}, {20, 300, 100, 7, 2}, {54, 400, 100, 7, 7}};
  beginFrame({0, 0, 90});
  for (const Case& c : cases) BlitClipped(layer, c.homeX, c.homeY, 64, 64, sheet, 1, layer.TileRects[c.tile]);
  const platform::Image image = shot("vorla_tiles_home");
  for (const Case& c : cases) {
    SCOPED_TRACE("tile " + std::to_string(c.tile));
    ExpectPixel(image, c.homeX, c.homeY, 30 * c.column, 30 * c.row, 0, 0);
    ExpectPixel(image, c.homeX + 63, c.homeY + 63, 30 * c.column, 30 * c.row, 0, 0);
    ExpectPixel(image, c.homeX + 32, c.homeY + 32, 0, 0, 90, 0); // keyed
    ExpectPixel(image, c.homeX + 64, c.homeY + 30, 0, 0, 90, 0); // nothing beyond
  }
}

TEST_F(BlitClippedTest, ClipsToTheScreenAndTrimsTheSource) {
  Surface sheet = TileSheet();
  beginFrame({0, 0, 90});
  // Half off the left edge: the visible half shows the source's right half.
  BlitClipped(layer, -32, 200, 128, 64, sheet, 1, {0, 0, 128, 64});
  // Wholly off screen: nothing.
  BlitClipped(layer, 900, 200, 64, 64, sheet, 1, {0, 0, 64, 64});
  // Off the bottom right corner.
  BlitClipped(layer, 768, 568, 64, 64, sheet, 1, {64, 64, 128, 128});
  // Stretched to twice the size.
  BlitClipped(layer, 300, 300, 64, 64, sheet, 2, {64, 0, 128, 64});
  const platform::Image image = shot("vorla_blit_clipped");
  ExpectPixel(image, 0, 210, 30, 30, 0, 0);   // source x 32: column 1
  ExpectPixel(image, 40, 210, 60, 30, 0, 0);  // source x 72: column 2
  ExpectPixel(image, 100, 210, 0, 0, 90, 0);
  ExpectPixel(image, 799, 599, 60, 60, 0, 0);
  ExpectPixel(image, 420, 420, 60, 30, 0, 0); // inside the doubled copy
  ExpectPixel(image, 300 + 64, 300 + 64, 0, 0, 90, 0); // the keyed centre, doubled
}

} // namespace
} // namespace vorla
