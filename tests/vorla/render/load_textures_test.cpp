/*
 * Checks the picture loader against files made on the spot: a temporary folder gets a 2 x 2 bitmap
 * under each listed name, the loader runs on it, and the surfaces, tile rectangles and quads left
 * in the layer are compared with known values. Because the files are so tiny, the expected sizes
 * cannot come from the files themselves. Window, display and layer come from the shared fixture
 * and are set up before the loader runs. The last test does without that fixture and runs the
 * loader on a display constructed with false and a folder that is not there.
 */
#include <SDL.h>

#include <filesystem>

#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "tests/vorla/render/render_fixture.h"
#include "vorla/render/blit_clipped.h"
#include "vorla/render/fades.h"
#include "vorla/render/frame.h"
#include "vorla/render/load_textures.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

namespace fs = std::filesystem;

// Paths are relative to the test folder. A name the loader needs but that is absent here would
// make it throw, so a new picture in the loader needs an entry in this list too.
const char* const kPictureFiles[] = {
    "Target_Hex.bmp", "Mouse_Texture.bmp", "Text_Texture.bmp", "Ball_Texture.bmp", "Title_texture.bmp",
    "Effect_StandardGlow.bmp", "effect_leftArrow.bmp", "effect_RightArrow.bmp", "effect_PlayerGlow.bmp",
    "Winner.bmp", "Gamecursor_texture.bmp", "Text1_Texture.bmp", "Text2_Texture.bmp", "Special_NewStar.bmp",
    "EFFECT_EXPLOSION.bmp", "effect_Light&Fire.bmp", "Effect_Water.bmp", "Team.bmp", "Keystroke.bmp",
    "PLAYER_COMPHUMAN.bmp", "vorlatextures.bmp", "Button_Standard.bmp", "P_Button_Up.bmp", "arrows.bmp",
    "arrows1.bmp", "vorlamap.bmp", "playerlist.bmp", "Special_1.bmp", "items.bmp", "backdrop/backdrop1.bmp",
    "backdrop/backdrop2.bmp"};

// Writes a tiny 24-bit BMP: red on the left column, black (keyed) on the right.
void WriteTinyBmp(const fs::path& path) {
  // The backdrop entries lie in a subfolder, and SDL_SaveBMP does not create directories.
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
  // A fatal assertion leaves only this helper; the loop in SetUp goes on to the next file.
  ASSERT_NE(s, nullptr);
  // The whole surface is blacked first, so the right column is black once the left one has been
  // painted red.
  SDL_FillRect(s, nullptr, 0);
  SDL_Rect column{0, 0, 1, 2};
  SDL_FillRect(s, &column, SDL_MapRGB(s->format, 255, 0, 0));
  EXPECT_EQ(SDL_SaveBMP(s, path.string().c_str()), 0);
  SDL_FreeSurface(s);
}

class LoadTexturesTest : public RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    folder = fs::path(::testing::TempDir()) / "vorla_images";
    // Clears what an interrupted earlier run may have left, so a stale file cannot stand in for a
    // missing one.
    fs::remove_all(folder);
    for (const char* file : kPictureFiles) WriteTinyBmp(folder / file);
    // Matches the two backdrop files in the list.
    state.BackdropCount = 2;
  }
  void TearDown() override {
    fs::remove_all(folder);
    RenderFixture::TearDown();
  }

  fs::path folder;
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::Random random{7};
};

TEST_F(LoadTexturesTest, EveryPictureAtTheSizeOfTheTable) {
  LoadTextures(state, layer, folder, clock, random);
  const Pictures& p = layer.pictures;
  struct Case {
    const char* name;
    // A reference to the layer's own pointer, so the table must not outlive the layer or a reload.
    const SurfacePtr& surface;
    int width, height;
    bool keyed;
  };
  const Case cases[] = {
      {"Target_Hex", p.TargetHex, 64, 64, true},       {"Mouse", p.MouseTexture, 256, 32, true},
      {"Backdrop", p.Backdrop, 256, 256, false},       {"Glow", p.StandardGlow, 128, 256, false},
      {"RightArrow", p.ArrowEffects[1], 256, 64, false}, {"Water", p.Water, 256, 128, false},
      {"Team", p.Team, 21, 20, true},                  {"TextSheet", p.TextSheet, 256, 100, true},
      {"CompHuman", p.CompHuman, 55, 30, true},        {"Tiles", p.BoardTiles, 448, 448, true},
      {"arrows1", p.ArrowButtons[1], 76, 39, true},    {"items", p.Items, 280, 40, false},
      {"MiniMap", p.MiniMap, 138, 222, true},          {"Board", p.BoardSurface, 750, 1200, true},
      {"White", p.WhiteTexture, 32, 32, true},         {"Grid", p.GridTexture, 128, 128, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fatal, because the checks below dereference the pointer.
    ASSERT_TRUE(c.surface);
    EXPECT_EQ(c.surface->width(), c.width);
    EXPECT_EQ(c.surface->height(), c.height);
    EXPECT_EQ(c.surface->colourKey(), c.keyed);
  }
  // Scaled from 2 x 2: the left half is the picture's red column.
  EXPECT_EQ(p.BoardTiles->pixels().at(0, 0)[0], 255);
  // Column 447 is the last of 448, well inside the right half that comes from the black column.
  EXPECT_EQ(p.BoardTiles->pixels().at(447, 0)[0], 0);
  EXPECT_EQ(p.WhiteTexture->pixels().at(31, 31)[1], 255);
  // Both samples lie in row 3, so they differ only by column: x = 8 is on a lit line, x = 3 is
  // between lines.
  EXPECT_EQ(p.GridTexture->pixels().at(8, 3)[1], 0xAA);
  EXPECT_EQ(p.GridTexture->pixels().at(3, 3)[1], 0);
  EXPECT_EQ(layer.TileRects[7], (Rect{0, 0, 64, 64}));
  // A texture coordinate of 4 at the far corner repeats the texture four times across the quad,
  // and its right edge lies at 800 - 1 = 799.
  EXPECT_EQ(layer.quads.TiledScreen[3].tu, 4.0f);
  EXPECT_FLOAT_EQ(layer.quads.TiledScreen[3].sx, 799.0f);
  EXPECT_EQ(layer.quads.DimScreen[0].color, 0x00010101u);
}

// An empty pixel buffer means that only the texture is left. Code that reads pixels from a surface
// can therefore use just those marked true here.
TEST_F(LoadTexturesTest, OnlyPicturesThePaintersCopyFromKeepTheirPixels) {
  LoadTextures(state, layer, folder, clock, random);
  const Pictures& p = layer.pictures;
  struct Case {
    const char* name;
    const SurfacePtr& surface;
    bool keepsPixels;
  };
  const Case cases[] = {
      {"BoardTiles", p.BoardTiles, true}, {"PlayerList", p.PlayerList, true}, {"Board", p.BoardSurface, true},
      {"Keystroke", p.Keystroke, false},  {"MapPanel", p.MapPanel, false},    {"Items", p.Items, false},
      {"Backdrop", p.Backdrop, false},    {"Explosion", p.Explosion, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!c.surface->pixels().empty(), c.keepsPixels);
    // Texture name 0 means no texture in OpenGL, so a nonzero one shows the upload took place.
    EXPECT_NE(c.surface->texture(), 0u) << "drawable either way";
  }
}

TEST_F(LoadTexturesTest, MissingPictureNamesTheFile) {
  // SetUp has written the full set, so this is the one file missing.
  fs::remove(folder / "vorlamap.bmp");
  try {
    LoadTextures(state, layer, folder, clock, random);
    // Reached only if the loader returns normally. An exception of another type is not caught here
    // and fails the test as well.
    FAIL() << "a missing picture must stop the start-up";
  } catch (const MissingPictureError& e) {
    EXPECT_NE(std::string(e.what()).find("vorlamap.bmp"), std::string::npos) << e.what();
  }
}

TEST(LoadTexturesNullDisplay, ReadsNoPictureFiles) {
  vorla_platform::Display display(false);
  RenderLayer layer(display);
  GameState state;
  state.BackdropCount = 3;
  SetupDisplay(state, layer);
  platform::Clock clock(platform::Clock::Mode::Virtual);
  platform::Random random(1);
  // With this folder a loader that insisted on its files would throw, as in the test above; the
  // surfaces must still get their sizes.
  LoadTextures(state, layer, "/nonexistent/images", clock, random);
  ASSERT_TRUE(layer.pictures.Items);
  EXPECT_EQ(layer.pictures.Items->width(), 280);
  // Drawing calls are accepted and do nothing.
  DrawQuad(layer, layer.quads.FadeQuad);
  BlitClipped(layer, 0, 0, 64, 64, *layer.pictures.BoardTiles, 1, layer.TileRects[0]);
  state.FadeInPending = true;
  // The limit of 200 frames turns a fade that does not finish into a failed check below instead of
  // a hang.
  for (int frame = 0; frame < 200 && state.FadeInPending; ++frame) FadeOut(state, layer, 0.1f);
  EXPECT_FALSE(state.FadeInPending);
  EXPECT_EQ(layer.quads.FadeQuad[0].color, vorla_platform::CreateColorRGB(0.568f, 0.37f, 0.3372f));
}

} // namespace
} // namespace vorla
