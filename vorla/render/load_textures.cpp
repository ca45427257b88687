// Start-up pictures: every texture and plain surface the screens draw, in the
// order they load, then the tile rectangles, the blank surfaces and the
// quads built once for the whole run.
#include "vorla/render/load_textures.h"

#include <string>

#include "platform/common/clock.h"
#include "platform/common/random.h"
#include "vorla/render/quads.h"

namespace vorla {
namespace {

struct PictureEntry {
  const char* file; // nullptr: the backdrop, picked at random
  int width, height;
  // Painters copy from its pixels (board tiles, the player list panel);
  // every other picture is only drawn, from its texture.
  bool painted;
  bool keyed;
  SurfacePtr& (*slot)(Pictures&);
};

#define SLOT(member) [](Pictures& p) -> SurfacePtr& { return p.member; }
const PictureEntry kPictureTable[] = {
    {"Target_Hex.bmp", 64, 64, false, true, SLOT(TargetHex)},
    {"Mouse_Texture.bmp", 256, 32, false, true, SLOT(MouseTexture)},
    {"Text_Texture.bmp", 256, 256, false, true, SLOT(TextTexture)},
    {"Ball_Texture.bmp", 32, 32, false, true, SLOT(BallTexture)},
    {nullptr, 256, 256, false, false, SLOT(Backdrop)},
    {"Title_texture.bmp", 256, 64, false, true, SLOT(TitleTexture)},
    {"Effect_StandardGlow.bmp", 128, 256, false, false, SLOT(StandardGlow)},
    {"effect_leftArrow.bmp", 256, 64, false, false, SLOT(ArrowEffects[0])},
    {"effect_RightArrow.bmp", 256, 64, false, false, SLOT(ArrowEffects[1])},
    {"effect_PlayerGlow.bmp", 256, 256, false, false, SLOT(PlayerGlow)},
    {"Winner.bmp", 128, 64, false, false, SLOT(Winner)},
    {"Gamecursor_texture.bmp", 256, 256, false, false, SLOT(GameCursor)},
    {"Text1_Texture.bmp", 256, 256, false, false, SLOT(Text1Texture)},
    {"Text2_Texture.bmp", 256, 256, false, false, SLOT(Text2Texture)},
    {"Special_NewStar.bmp", 32, 32, false, false, SLOT(NewStar)},
    {"EFFECT_EXPLOSION.bmp", 256, 256, false, false, SLOT(Explosion)},
    {"effect_Light&Fire.bmp", 256, 256, false, false, SLOT(LightFire)},
    {"Effect_Water.bmp", 256, 128, false, false, SLOT(Water)},
    {"Team.bmp", 21, 20, false, true, SLOT(Team)},
    {"Keystroke.bmp", 200, 200, false, true, SLOT(Keystroke)},
    {"Text_Texture.bmp", 256, 100, false, true, SLOT(TextSheet)},
    {"PLAYER_COMPHUMAN.bmp", 55, 30, false, true, SLOT(CompHuman)},
    {"vorlatextures.bmp", 448, 448, true, true, SLOT(BoardTiles)},
    {"Button_Standard.bmp", 100, 40, false, true, SLOT(ButtonStandard)},
    {"P_Button_Up.bmp", 220, 40, false, true, SLOT(ButtonWide)},
    {"arrows.bmp", 76, 39, false, true, SLOT(ArrowButtons[0])},
    {"arrows1.bmp", 76, 39, false, true, SLOT(ArrowButtons[1])},
    {"vorlamap.bmp", 250, 250, false, true, SLOT(MapPanel)},
    {"playerlist.bmp", 250, 150, true, true, SLOT(PlayerList)},
    {"Special_1.bmp", 240, 240, false, true, SLOT(Special1)},
    {"items.bmp", 280, 40, false, false, SLOT(Items)},
};
#undef SLOT

SurfacePtr LoadSurface(RenderLayer& layer, const std::filesystem::path& path, int width, int height, bool keyed,
                       bool painted) {
  SurfacePtr surface;
  try {
    surface = layer.display.loadSurface(path, width, height, keyed);
  } catch (const std::runtime_error& e) {
    throw MissingPictureError(std::string("cannot load the picture ") + e.what());
  }
  // A picture only drawn is uploaded now (not in the first frame) and kept
  // once, in GL, rather than also as pixels here.
  if (!painted && layer.display.drawing()) surface->releasePixels();
  return surface;
}

// A cross-hatch every 8 pixels, the grid the board preview is drawn over.
void DrawGrid(Surface& surface) {
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      if (x % 8 == 0 || y % 8 == 0) surface.fillRect(x, y, 1, 1, 0x11AA11);
}

void BuildFixedQuads(FixedQuads& q, float width, float height) {
  using namespace vorla_platform;
  BuildQuad(0, 0, 256, 32, 1, q.Strip);
  q.HumanIcon = {0, 0, 20, 30};
  q.ComputerIcon = {20, 0, 55, 30};
  q.BoardRect = {0, 0, 750, 1200};
  q.KeystrokeRect = {0, 0, 200, 200};
  BuildQuad(0, 0, width - 1, height - 1, 0.1f, q.TiledScreen);
  SetQuadUV(0, 0, 4, 4, q.TiledScreen);
  BuildQuad(0, 0, width - 1, height - 1, 0.25f, q.DimScreen);
  for (TLVertex& v : q.DimScreen) v.color = 0x00010101;
  BuildQuad(0, 0, width, height, 1, q.FadeQuad);
  for (TLVertex& v : q.FadeQuad) v.color = CreateColorRGB(0.568f, 0.37f, 0.3372f);
  // Smaller reciprocal w on the other diagonal weights the flash towards those corners.
  BuildQuad(0, 0, width, height, 1, q.FlashQuad);
  const float rhw[4] = {1, 0.5f, 0.5f, 1};
  for (int i = 0; i < 4; ++i) q.FlashQuad[i].color = 0xFF000000, q.FlashQuad[i].rhw = rhw[i];
  BuildQuad(width / 2 - 224, height / 2 - 56, 448, 112, 0.1f, q.Watermark);
}

} // namespace

SurfacePtr CreateBlankSurface(int width, int height, bool /*asTexture*/) {
  // Every blank surface is colour-keyed, so what is not drawn into shows through.
  return std::make_shared<Surface>(width, height, true);
}

void LoadBackdrop(const GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random) {
  random.reseedFromClock(clock.ticks());
  const int n = static_cast<int>(s.BackdropCount * random.uniform()) + 1;
  const auto path = imagesFolder / "backdrop" / ("backdrop" + std::to_string(n) + ".bmp");
  layer.device.setTexture(nullptr); // the old backdrop may be bound
  layer.pictures.Backdrop = LoadSurface(layer, path, 256, 256, false, false);
}

void LoadTextures(GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random) {
  Pictures& p = layer.pictures;
  for (const PictureEntry& entry : kPictureTable) {
    if (!entry.file) {
      LoadBackdrop(s, layer, imagesFolder, clock, random);
      continue;
    }
    entry.slot(p) = LoadSurface(layer, imagesFolder / entry.file, entry.width, entry.height, entry.keyed,
                                entry.painted);
  }
  FillTileRects(layer.TileRects);
  p.MiniMap = CreateBlankSurface(138, 222, false);
  p.GridTexture = CreateBlankSurface(128, 128, true);
  p.Blank256 = CreateBlankSurface(256, 256, true);
  p.BoardSurface = CreateBlankSurface(750, 1200, false);
  p.WhiteTexture = CreateBlankSurface(32, 32, true);
  const float width = float(s.ScreenWidth > 0 ? s.ScreenWidth : layer.display.width());
  const float height = float(s.ScreenHeight > 0 ? s.ScreenHeight : layer.display.height());
  BuildFixedQuads(layer.quads, width, height);
  p.WhiteTexture->fillRect(0, 0, 32, 32, 0xFFFFFF);
  DrawGrid(*p.GridTexture);
}

} // namespace vorla
