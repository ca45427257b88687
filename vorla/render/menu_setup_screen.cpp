// The pictures of the set-up screen: faint title, the glow under the pointed
// button, the seven player rows (slot, team, kind, colour swatch), the two
// panels, the board arrows and the Begin and Exit buttons.
#include <string>

#include "vorla/render/blend_modes.h"
#include "vorla/render/fades.h"
#include "vorla/render/menu_screens.h"
#include "vorla/render/quads.h"
#include "vorla/rules/setup_screen.h"

namespace vorla {
namespace {

constexpr uint8_t kGlowRestartFrame = 1;
// Both cover a whole picture as LoadTextures requests it. Right and bottom are exclusive, because
// Blit takes right minus left as the width.
const Rect kPlayerListRect{0, 0, 250, 150};
const Rect kMapPanelRect{0, 0, 250, 250};

// Puts back only the frame and the direction; Setup is what resets the whole state.
void RestartGlow(FrameAnimState& state) {
  state.Frame = 0;
  state.Direction = 1;
}

// The index is not checked, so pass a named id, or a hover id only after comparing it with the
// named ones.
const SetupButton& Button(const GameState& s, int id) { return s.Buttons[static_cast<size_t>(id)]; }

} // namespace

// Later pictures cover earlier ones, so the title and the glow must come before the rows, panels
// and buttons.
void MenuScreens::DrawSetupScreen() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const Pictures& pictures = layer.pictures;

  DrawWatermark(layer);
  DrawHoverGlow();
  for (int p = 1; p <= kMaxPlayers; ++p) DrawPlayerRow(p);

  Blit(pictures.PlayerList, s.LayoutOffsetX + 30, s.LayoutOffsetY + 30, kPlayerListRect);
  Blit(pictures.MapPanel, s.LayoutOffsetX + 30, s.LayoutOffsetY + 320, kMapPanelRect);
  for (int id : {ButtonPreviousBoard, ButtonNextBoard}) {
    const SetupButton& arrow = Button(s, id);
    Blit(pictures.ArrowButtons[arrow.Pressed ? 1 : 0], arrow.X, arrow.Y, arrow.Source);
  }
  for (int id : {ButtonBegin, ButtonExit})
    Blit(pictures.ButtonStandard, Button(s, id).X, Button(s, id).Y, Button(s, id).Source);
}

// The glow lies under the buttons. The slot and arrow glows start again from
// their first frame when the pointer moves to another button.
void MenuScreens::DrawHoverGlow() {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const int id = s.HoverButton;
  // The ids should differ for one frame only: as long as they do, the glow is set back to frame 0
  // on each draw.
  const bool moved = id != s.PrevHoverButton;
  const uint32_t now = m_dc.Now();
  if (id >= ButtonFirstSlot && id <= ButtonLastSlot) {
    if (moved) RestartGlow(m_slotGlowState);
    const SetupButton& b = Button(s, id);
    layer.device.setTexture(layer.pictures.PlayerGlow.get());
    SetBlend(layer, true, 3);
    DrawFrameAnim(layer, m_slotGlow, m_slotGlowState, true, float(b.X - 20), float(b.Y - 12), false,
                  kGlowRestartFrame, now);
  } else if (id == ButtonPreviousBoard || id == ButtonNextBoard) {
    // Both arrows share one state, so going straight from one to the other also restarts the glow.
    if (moved) RestartGlow(m_arrowGlowState);
    const SetupButton& b = Button(s, id);
    const int left = id == ButtonPreviousBoard ? b.X - 13 : b.X - 17;
    layer.device.setTexture(layer.pictures.ArrowEffects[id == ButtonPreviousBoard ? 0 : 1].get());
    SetBlend(layer, true, 3);
    DrawFrameAnim(layer, m_arrowGlow, m_arrowGlowState, true, float(left), float(b.Y - 13), false,
                  kGlowRestartFrame, now);
  } else if (id == ButtonBegin || id == ButtonExit) {
    // There is no restart here: the glow goes on from the frame it last reached, even when the
    // pointer passes from Begin to Exit.
    const SetupButton& b = Button(s, id);
    layer.device.setTexture(layer.pictures.StandardGlow.get());
    SetFilter(layer, true);
    SetBlend(layer, true, 3);
    DrawFrameAnim(layer, m_buttonGlow, m_buttonGlowState, true, float(b.X - 21), float(b.Y - 13), false,
                  kGlowRestartFrame, now);
  } else {
    // Nothing has been bound or switched yet, so the reset below can be skipped.
    return;
  }
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
}

// Players count from 1 but their buttons follow on from the first id, so player 3 has
// ButtonFirstSlot + 2 and ButtonFirstTeam + 2.
void MenuScreens::DrawPlayerRow(int p) {
  const GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  const SetupButton& slot = Button(s, ButtonFirstSlot + p - 1);
  const int teamId = ButtonFirstTeam + p - 1;
  const SetupButton& team = Button(s, teamId);

  Blit(layer.pictures.ButtonWide, slot.X, slot.Y, slot.Source);
  Blit(layer.pictures.Team, team.X, team.Y, team.Source);
  // Team 0 means no number is shown.
  if (player.Team >= 1 && player.Alive)
    m_dc.text.DrawString(float(team.X - 57), float(team.Y - 3), std::to_string(player.Team), 0.5f,
                         s.HoverButton == teamId ? kTextGreen : kTextWhite, 0, 0, false);
  if (player.Alive) DrawPlayerKind(p);

  if (s.StartCells[static_cast<size_t>(p)] <= 0) return;
  // Setup fixed the quad's place and colour, so player 3's swatch stays 152 pixels below the
  // layout offset until Setup runs again.
  const Quad& swatch = m_swatches[static_cast<size_t>(p)];
  layer.device.setTexture(layer.pictures.BallTexture.get());
  if (player.Alive) {
    SetBlend(layer, false, 0);
    DrawQuad(layer, swatch);
  } else {
    // The swatch of a player not in the game is blended over the row rather than drawn solid.
    SetFilter(layer, true);
    SetBlend(layer, true, 3);
    DrawQuad(layer, swatch);
    SetBlend(layer, false, 0);
    SetFilter(layer, false);
  }
  layer.device.setTexture(nullptr);
}

// "Human" or the computer level's name with its icon. A computer slot's name
// and icon blink off while its click sound plays.
void MenuScreens::DrawPlayerKind(int p) {
  const GameState& s = m_dc.s;
  const PlayerRecord& player = s.Players[static_cast<size_t>(p)];
  const int slotId = ButtonFirstSlot + p - 1;
  const SetupButton& slot = Button(s, slotId);
  const bool hovered = s.HoverButton == slotId;
  const uint32_t colour = hovered ? kTextGreen : kTextWhite;
  // The text starts clear of either icon: the human one covers 20 to 40 pixels from the slot's
  // left edge, the computer one 15 to 50.
  const float textX = float(slot.X + 60), textY = float(slot.Y + 9);
  if (!player.IsComputer) {
    m_dc.text.DrawString(textX, textY, "Human", 1, colour, 0, 0, false);
    Blit(m_dc.layer.pictures.CompHuman, slot.X + 20, slot.Y + 5, m_dc.layer.quads.HumanIcon);
    return;
  }
  // The sound does not tell which slot was clicked; the hover test keeps the other computer rows
  // steady.
  if (hovered && m_dc.sound.IsPlaying(Snd_MenuPress)) return;
  const uint8_t level = player.ControlType;
  std::string name;
  if (level == 1) name = "Normal";
  else if (level >= 2 && level <= 5) name = s.PersonalityNames[level];
  else if (level == 6) name = "Random";
  m_dc.text.DrawString(textX, textY, name, 1, colour, 0, 0, false);
  // Level 0 has the icon but an empty name; levels from 7 up have neither.
  if (level < 7) Blit(m_dc.layer.pictures.CompHuman, slot.X + 15, slot.Y + 5, m_dc.layer.quads.ComputerIcon);
}

} // namespace vorla
