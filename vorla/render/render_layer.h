#pragma once
// The render layer every vorla screen draws with: the display and its 3D
// device, the pictures loaded at start-up, the long-lived quads, the tile
// rectangles of the board sheet and the backdrop sphere. One record holds it
// all; the drawing routines take it by reference beside the game state.
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/vorla/display.h"
#include "platform/vorla/render_device.h"
#include "platform/vorla/surface.h"
#include "platform/vorla/tl_vertex.h"
#include "vorla/rules/game_state.h"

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

} // namespace vorla
