// The weapon bar: its shadow and seven icons, the information panel of the
// slot under the pointer, and the bought weapon hanging at the pointer while
// a human picks its target. Buying and targeting are the rules'
// (RunWeaponBar), which ran earlier in the frame.
#include <algorithm>
#include <string>

#include "vorla/render/blend_modes.h"
#include "vorla/render/game_screens.h"
#include "vorla/render/picture_copy.h"
#include "vorla/render/quads.h"
#include "vorla/render/screens_texts.h"
#include "vorla/rules/arithmetic.h"

namespace vorla {
namespace {

constexpr int kIconSize = 40;
constexpr int kPanelValueX = 80;

// Width in pixels of a text in the panel face: it is drawn into a scratch
// picture and the rightmost drawn column is read back.
int PanelTextWidth(TextPainter& text, const std::string& line) {
  Surface scratch(256, 32, true);
  text.DrawPanelText(scratch, 0, 0, line, kTextWhite);
  const platform::Image& pixels = scratch.pixels();
  for (int x = pixels.width - 1; x >= 0; --x)
    for (int y = 0; y < pixels.height; ++y) {
      const uint8_t* p = pixels.at(x, y);
      if (p[0] || p[1] || p[2]) return x + 1;
    }
  return 0;
}

} // namespace

void GameScreens::SetupBarQuads() {
  const float x = float(m_dc.s.LayoutOffsetX);
  BuildQuad(x + 203, 23, 210, 30, 0.75f, m_barShadowQuad);
  BuildQuad(x + 178, 75, 250, 150, 0.75f, m_infoPanelQuad);
  SetQuadUV(0, 0, 0.9765625f, 0.5859375f, m_infoPanelQuad);
  m_infoWeapon = 0; // a new panel picture holds nothing yet
}

void GameScreens::DrawWeaponIcon(int x, int y, int weapon, float scale) {
  RenderLayer& layer = m_dc.layer;
  Surface* items = layer.pictures.Items.get();
  if (!items || weapon < 1 || weapon > kWeaponCount) return;
  const Rect& screen = layer.ScreenRect;
  const int left = std::max(x, screen.left), top = std::max(y, screen.top);
  const int right = std::min(x + kIconSize, screen.right), bottom = std::min(y + kIconSize, screen.bottom);
  if (left >= right || top >= bottom) return;
  // The source loses what the destination lost at each edge; what is left is stretched.
  const int srcX = (weapon - 1) * kIconSize + left - x, srcY = top - y;
  const int width = RoundHalfEven(float(right - left) * scale + float(left)) - left;
  const int height = RoundHalfEven(float(bottom - top) * scale + float(top)) - top;
  if (width <= 0 || height <= 0) return;
  layer.display.blt(left, top, width, height, *items, srcX, srcY, right - left, bottom - top);
}

void GameScreens::ShowWeaponInfo(int weapon) {
  const Pictures& pictures = m_dc.layer.pictures;
  if (!pictures.Blank256 || weapon < 1 || weapon > kWeaponCount) return;
  Surface& panel = *pictures.Blank256;
  panel.fillRect(0, 0, panel.width(), panel.height(), 0);
  if (pictures.PlayerList) CopyKeyedPixels(panel.editPixels(), pictures.PlayerList->pixels(), 0, 0);
  TextPainter& text = m_dc.text;
  // The labels end 4 pixels before the values' column whatever the face's width.
  const char* labels[] = {"Name:", "Cost:", "Range:", "Damage:"};
  for (int k = 0; k < 4; ++k)
    text.DrawPanelText(panel, kPanelValueX - 4 - PanelTextWidth(text, labels[k]), 15 + 20 * k, labels[k], kTextGreen);
  const WeaponRecord& record = m_dc.s.WeaponTable[size_t(weapon)];
  text.DrawPanelText(panel, kPanelValueX, 15, record.Name, kTextWhite);
  text.DrawPanelText(panel, kPanelValueX, 35, FormatMoney(record.Cost), kTextWhite);
  text.DrawPanelText(panel, kPanelValueX, 55, record.Range, kTextWhite);
  const std::array<std::string, 3> lines = DamageLines(record.Description);
  for (size_t k = 0; k < lines.size(); ++k)
    text.DrawPanelText(panel, kPanelValueX, 75 + 20 * int(k), lines[k], kTextWhite);
}

void GameScreens::DrawWeaponBar() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const int x = s.LayoutOffsetX;
  layer.device.setTexture(nullptr);
  SetBlend(layer, true, 2);
  DrawQuad(layer, m_barShadowQuad);
  SetBlend(layer, false, 0);
  for (int i = 1; i <= kWeaponCount; ++i) DrawWeaponIcon(x + 165 + 30 * i, 15, i, 0.75f);

  // The rules chose the slot under the pointer while the turn waits for input.
  const int weapon = s.SelectedWeapon;
  const bool valid = weapon >= 1 && weapon <= kWeaponCount;
  if (s.TurnFlags == TurnFlag::AwaitInput && valid) {
    if (weapon != m_infoWeapon) ShowWeaponInfo(weapon);
    m_infoWeapon = weapon;
    layer.device.setTexture(layer.pictures.Blank256.get());
    SetFilter(layer, true);
    SetBlend(layer, true, 5);
    DrawQuad(layer, m_infoPanelQuad);
    SetBlend(layer, false, 0);
    SetFilter(layer, false);
    layer.device.setTexture(nullptr);
    DrawWeaponIcon(x + 200, 175, weapon, 0.85f);
    // A human sees the pointed icon lift out of the bar.
    if (!s.Players[size_t(s.CurrentPlayer) % s.Players.size()].IsComputer)
      DrawWeaponIcon(x + 160 + 30 * weapon, 10, weapon, 1);
  }
  if ((s.TurnFlags & TurnFlag::Targeting) && !(s.TurnFlags & TurnFlag::AiWeaponMode) && valid)
    DrawWeaponIcon(m_dc.input.MouseX - 40, m_dc.input.MouseY - 40, weapon, 1);
}

} // namespace vorla
