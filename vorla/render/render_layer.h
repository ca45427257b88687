#pragma once
// The render layer every vorla screen draws with: the display and its 3D
// device, the pictures loaded at start-up, the long-lived quads, the tile
// rectangles of the board sheet and the backdrop sphere. One record holds it
// all; the drawing routines take it by reference beside the game state.
#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/vorla/display.h"
#include "platform/vorla/render_device.h"
#include "platform/vorla/surface.h"
#include "platform/vorla/tl_vertex.h"
#include "vorla/rules/game_state.h"

namespace platform {
class Clock;
class Random;
class Session;
} // namespace platform

namespace vorla {

using vorla_platform::ColourWord;
using vorla_platform::Quad;
using vorla_platform::Surface;
using vorla_platform::TLVertex;
using SurfacePtr = std::shared_ptr<Surface>;

inline constexpr int kFirstTileRect = -1;
inline constexpr int kLastTileRect = 56;

// Rectangles that cut the 448 x 448 board tile sheet, indices -1..56.
class TileRectTable {
public:
  Rect& operator[](int index) { return m_rects.at(index - kFirstTileRect); }
  const Rect& operator[](int index) const { return m_rects.at(index - kFirstTileRect); }

private:
  std::array<Rect, kLastTileRect - kFirstTileRect + 1> m_rects{};
};

// Every picture the screens draw, in the order they are loaded.
struct Pictures {
  // Textures.
  SurfacePtr TargetHex, MouseTexture, TextTexture, BallTexture, Backdrop, TitleTexture, StandardGlow;
  std::array<SurfacePtr, 2> ArrowEffects; // left, right (indexed 8 and 9 by the effects)
  SurfacePtr PlayerGlow, Winner, GameCursor, Text1Texture, Text2Texture, NewStar, Explosion, LightFire, Water;
  // Plain surfaces, blitted.
  SurfacePtr Team, Keystroke, TextSheet, CompHuman, BoardTiles, ButtonStandard, ButtonWide;
  std::array<SurfacePtr, 2> ArrowButtons;
  SurfacePtr MapPanel, PlayerList, Special1, Items;
  // Blank surfaces the screens draw into.
  SurfacePtr MiniMap, GridTexture, Blank256, BoardSurface, WhiteTexture;
};

// Quads and rectangles built once at start-up and reused every frame.
struct FixedQuads {
  Quad Strip;        // 256 x 32 at (0, 0): the quad every line of text is shown with
  Rect HumanIcon;    // the two icons of the human / computer picture
  Rect ComputerIcon;
  Rect BoardRect;    // {0, 0, 750, 1200}
  Rect KeystrokeRect;
  Quad TiledScreen;  // full screen, alpha 0.1, the texture tiled 4 x 4
  Quad DimScreen;    // full screen, vertex colours 0x00010101
  Quad FadeQuad;     // the screen-entry fade
  Quad FlashQuad;    // the white flash of the intro
  Quad Watermark;    // the title, faint, in the middle of the screen
};

struct RenderLayer {
  explicit RenderLayer(vorla_platform::Display& display) : display(display), device(display.drawing()) {}

  vorla_platform::Display& display;
  vorla_platform::RenderDevice device;
  Rect ScreenRect;
  Pictures pictures;
  FixedQuads quads;
  TileRectTable TileRects;
  std::vector<vorla_platform::LitVertex> Sphere;
  bool OnTitleScreen = false; // the fade flashes instead of darkening
};

// A picture the start-up cannot do without is missing or unreadable; the
// program stops with this message and exit code 2.
class MissingPictureError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Quads (quads.cpp).
void SetTileRect(TileRectTable& rects, int index, int column, int row);
// Cuts the board sheet: rows 1..6 give tiles 7..48, row 7 the empty-cell
// tile (0), index -1 and tiles 49..55; 56 is the top-left tile less one pixel.
void FillTileRects(TileRectTable& rects);
void BuildQuad(float x, float y, float width, float height, float alpha, Quad& quad);
void PlaceQuad(float x, float y, float width, float height, float angle, Quad& quad, float scale);
void SetQuadUV(float u, float v, float du, float dv, Quad& quad);
void DrawQuad(RenderLayer& layer, const Quad& quad);
float FadeQuadTowards(float fromAlpha, float toAlpha, float t, Quad& quad);
// Rows 0 and 1 of the rotation table at whole degrees -1600..500 (angles
// outside are brought in by whole turns).
float TrigCos(int degrees);
float TrigSin(int degrees);

// Blend and filter states (blend_modes.cpp).
void SetBlend(RenderLayer& layer, bool on, int mode);
void SetFilter(RenderLayer& layer, bool linear);

// The faint title behind the board and the set-up screen (fades.cpp).
void DrawWatermark(RenderLayer& layer);

// Screen-wide effects (fades.cpp).
void FadeOut(GameState& s, RenderLayer& layer, float t);
void DrawFlash(RenderLayer& layer);

// Colour-keyed copy to the back buffer, clipped to ScreenRect (blit_clipped.cpp).
void BlitClipped(RenderLayer& layer, int x, int y, int width, int height, Surface& source, float scale,
                 Rect sourceRect);

// Colour codes 1..8; alpha 0 gives an opaque colour (player_colour.cpp).
ColourWord PlayerColour(int code, float alpha);

// Start-up pictures (load_textures.cpp). Throws MissingPictureError.
// `imagesFolder` is the data folder's "images".
void LoadTextures(GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random);
// Picks one of the BackdropCount backdrops at random (re-seeded from the clock).
void LoadBackdrop(const GameState& s, RenderLayer& layer, const std::filesystem::path& imagesFolder,
                  platform::Clock& clock, platform::Random& random);
SurfacePtr CreateBlankSurface(int width, int height, bool asTexture);

// Frames and the display's lifetime (frame.cpp).
// Sizes the back buffer from ScreenWidth x ScreenHeight (800 x 600 when unset).
void SetupDisplay(GameState& s, RenderLayer& layer);
void BeginFrame(RenderLayer& layer);
void EndFrame(platform::Session& session, bool last = false);
void ToggleResolution(GameState& s, RenderLayer& layer);
void ReleaseDisplay(RenderLayer& layer);

} // namespace vorla
