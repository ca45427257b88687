/*
 * Runs a text menu in which open() fills the rows, update() turns keys and mouse into a chosen
 * action, and draw() paints the background, texts, rows and pointer. Labels and actions sit in two
 * parallel lists, so one index serves both. Hit testing and drawing both take a row's place from
 * itemY(), which keeps the clickable bands on the drawn text. Positions are in virtual units and
 * are scaled at drawing time. Until open() has filled the lists, update() reports no action.
 */
#include "nibbla/ui/minimal_menu.h"

#include <cmath>
#include <cstdio>

namespace nibbla {
namespace {

using namespace nibbla_platform;

constexpr float kItemSize = 40.0f;      // glyph size in virtual units
constexpr float kItemSpacing = 58.0f;
constexpr float kItemHalfWidth = 200.0f;

struct Colour {
  float r, g, b;
};
constexpr Colour kWhite{255, 255, 255}, kYellow{255, 255, 0}, kGrey{180, 180, 200};

void text(const BitmapFont& font, Device& device, float scale, const std::string& s, float x, float y, float size,
          Colour colour, int alignment = BitmapFont::Centre) {
  font.drawText(s, x * scale, y * scale, 0.5f, size * scale, size * scale, colour.r, colour.g, colour.b, 255,
                alignment, Blend::SrcAlpha, Blend::InvSrcAlpha, device);
}

// A small arrow at the virtual cursor, drawn as two pre-transformed triangles
// (a dark outline, then the white pointer).
void drawPointer(Device& device, float x, float y) {
  struct Vertex {
    float x, y, z, rhw;
    Color colour;
  };
  // `grow` pushes each corner outwards: with 2 the tip moves from (x, y) to (x - 2, y - 4) and the
  // right corner from (x + 22, y + 16) to (x + 26, y + 18), which leaves a rim around the plain
  // arrow.
  auto arrow = [&](float grow, Color colour) {
    const Vertex v[3] = {{x - grow, y - grow * 2, 0, 1, colour},
                         {x + 22 + grow * 2, y + 16 + grow, 0, 1, colour},
                         {x + 6 - grow, y + 26 + grow * 2, 0, 1, colour}};
    device.drawPrimitiveUP(PrimitiveType::TriangleList, 1, v, sizeof(Vertex));
  };
  device.setTexture(0, nullptr);
  // Both arrows have z 0, so with the depth test off the call order decides which one is on top.
  device.setRenderState(RenderState::ZEnable, 0);
  device.setRenderState(RenderState::AlphaBlendEnable, 0);
  // Selecting argument 2, the diffuse colour, makes the vertex colour the whole result, so no
  // texture is needed.
  device.setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg2);
  device.setTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  device.setTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg2);
  device.setTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
  device.setVertexFormat(Fvf::XyzRhw | Fvf::Diffuse);
  arrow(2, packColor(255, 20, 20, 40));
  arrow(0, packColor(255, 255, 255, 255));
  device.setRenderState(RenderState::ZEnable, 1);
}

} // namespace

void MinimalMenu::open(int screen, const GameState& game) {
  m_screen = screen;
  m_items.clear();
  m_actions.clear();
  // Adding through this lambda keeps the two lists the same length and in the same order, which
  // update() relies on when it indexes m_actions.
  auto add = [&](const char* label, MenuAction action) {
    m_items.emplace_back(label);
    m_actions.push_back(action);
  };
  if (screen == kLevelEndScreen) {
    add("Continue", MenuAction::Continue);
    // The shown counts start from zero again so that update() can count them up on each opening.
    m_shownKills = {};
  } else {
    // Without a running game that has lives left, "New game" becomes row 0 and so the first
    // selection.
    if (game.gameRunning && game.lives > 0) add("Continue", MenuAction::Resume);
    add("New game", MenuAction::NewGame);
    add("Quit", MenuAction::Quit);
  }
  m_selected = 0;
}

float MinimalMenu::itemY(size_t index) const {
  // The main screen's items stand between the picture's title and its ball.
  const float first = m_screen == kLevelEndScreen ? 620.0f : 290.0f;
  return first + kItemSpacing * static_cast<float>(index);
}

// Each band is 56 units high at a spacing of 58, so two rows never overlap: on the main screen row
// 0 covers y 282 to 338 and row 1 starts at 340. In x the cursor must lie strictly between 300 and
// 700. Returns -1 when no row is hit.
int MinimalMenu::itemAt(int x, int y) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const float top = itemY(i) - 8, bottom = itemY(i) + kItemSize + 8;
    if (std::fabs(static_cast<float>(x) - 500.0f) < kItemHalfWidth && y >= top && y <= bottom) return static_cast<int>(i);
  }
  return -1;
}

MenuAction MinimalMenu::update(const MenuKeys& pressed, float seconds, const GameState& game) {
  // Counts rise by 6 a second and stop at the real number, so 9 kills take 1.5 seconds to count
  // up.
  if (m_screen == kLevelEndScreen)
    for (size_t k = 0; k < m_shownKills.size(); ++k)
      m_shownKills[k] = std::min(game.killCounts[k], m_shownKills[k] + seconds * 6.0f);
  if (m_items.empty()) return MenuAction::None;
  const int count = static_cast<int>(m_items.size());
  // Adding count first keeps the left side of % from going negative: from row 0 of 3, (0 + 3 - 1)
  // % 3 gives row 2.
  if (pressed.up) m_selected = (m_selected + count - 1) % count;
  if (pressed.down) m_selected = (m_selected + 1) % count;
  const int hovered = itemAt(game.cursorX, game.cursorY);
  // Hovering alone does not select, so a resting cursor leaves the keyboard's choice as it is.
  if (hovered >= 0 && (game.leftWentDown || game.leftWentUp)) m_selected = hovered;
  if (pressed.enter) return m_actions[m_selected];
  if (hovered >= 0 && game.leftWentUp) return m_actions[hovered];
  return MenuAction::None;
}

void MinimalMenu::setupPictures(TextureCaches& textures, const Device& device) {
  m_background.setup(500, 0.9f, 375, 500, 375, "intro.jpg", 255, 255, 255, 255, {}, textures.pictures, device);
}

void MinimalMenu::draw(const GameState& game, const BitmapFont& font, const TextureCaches& textures,
                       Device& device) const {
  const float scale = game.hudScaleX;
  m_background.draw(device, textures.pictures, scale);
  char line[64];
  if (m_screen == kLevelEndScreen) {
    std::snprintf(line, sizeof line, "Level %d complete", game.level);
    text(font, device, scale, line, 500, 200, 50, kWhite);
    static constexpr const char* kNames[4] = {"Ogres", "Spiders", "Gazers", "Tuskers"};
    for (int k = 0; k < 4; ++k) {
      // The cast cuts off the fraction, so a count of 2.9 still shows 2. The factor goes from 100
      // for the first row to 400 for the last.
      std::snprintf(line, sizeof line, "%s  %d  x %d", kNames[k], static_cast<int>(m_shownKills[k]), 100 * (k + 1));
      text(font, device, scale, line, 560, 300 + 62.0f * k, 28, kGrey, BitmapFont::Left);
    }
    std::snprintf(line, sizeof line, "Score %08d", static_cast<int>(game.score));
    text(font, device, scale, line, 500, 560, 30, kYellow);
  }
  // The message stands above the title (y 200) on the level-end screen and above the first row (y
  // 290) on the main one.
  if (!message.empty()) text(font, device, scale, message, 500, m_screen == kLevelEndScreen ? 150 : 250, 22, kYellow);
  for (size_t i = 0; i < m_items.size(); ++i)
    text(font, device, scale, m_items[i], 500, itemY(i), kItemSize, static_cast<int>(i) == m_selected ? kYellow : kWhite);
  drawPointer(device, static_cast<float>(game.cursorX) * scale, static_cast<float>(game.cursorY) * game.hudScaleY);
}

} // namespace nibbla
