// The animated effects on the board. Fires and splashes are stepped here as
// they are drawn; hit explosions, weapon effects, item animations and the
// star glides are stepped by the rules (their ends drive the turn), so they
// are drawn frozen at the frame the rules reached.
#include <algorithm>
#include <array>

#include "vorla/render/blend_modes.h"
#include "vorla/render/board_painter.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

constexpr int kVisibleSplashes = 10;
constexpr uint8_t kFireRestartFrame = 5;
constexpr uint32_t kItemFrameMs = 50;
// Flames over a cell with balls burn at this strength (an empty cell's at
// full), so the balls and their marks stay readable through the fire.
constexpr float kFireOverBallsAlpha = 0.4f;

uint8_t FrameByte(int32_t frame) { return static_cast<uint8_t>(std::clamp(frame, 0, 255)); }

// An effect slot as the animation state it stands for.
FrameAnimState StateOf(const EffectSlot& slot, int8_t direction) {
  return {FrameByte(slot.Frame), direction, slot.LastTick, slot.Active};
}

void StoreState(const FrameAnimState& state, EffectSlot& slot) {
  slot.Frame = state.Frame;
  slot.LastTick = state.LastTick;
  slot.Active = state.Running;
}

// Draws an animation at a frame the rules stepped.
void DrawFrozen(RenderLayer& layer, FrameAnim& anim, int32_t frame, float x, float y) {
  FrameAnimState state{FrameByte(frame), 1, 0, true};
  DrawFrameAnim(layer, anim, state, false, x, y, true, 0, 0);
}

} // namespace

void BoardPainter::BuildAnimations() {
  EffectAnims& a = m_anims;
  const float delay = float(kEffectFrameMs);
  BuildFrameAnim(a.Fire, true, 2, 4, 256, 128, 0.75f, delay, 256, 256, 1, 0, 0.5f);
  BuildFrameAnim(a.Lightning, true, 2, 4, 256, 128, 0.75f, delay, 256, 256, 1, 0, 0);
  BuildFrameAnim(a.Water, true, 2, 4, 256, 128, 0.75f, delay, 256, 128, 1, 0, 0);
  // The explosion sheet's last frames are blank: the counts are lowered.
  BuildFrameAnim(a.SmallExplosion, true, 4, 4, 256, 256, 1, delay, 256, 256, 0.5f, 0, 0);
  a.SmallExplosion.FrameCount = kSmallExplosionFrames;
  BuildFrameAnim(a.Blast, true, 4, 4, 256, 256, 0.75f, delay, 256, 256, 1, 0, 0);
  a.Blast.FrameCount = kBlastFrames;
  BuildFrameAnim(a.BigBlast, true, 4, 4, 256, 256, 1, delay, 256, 256, 3.5f, 0, 0);
  a.BigBlast.FrameCount = kBigBlastFrames;
  for (int item = 1; item <= 3; ++item)
    BuildFrameAnim(a.Item[static_cast<size_t>(item)], false, 2, 6, 40, 40, 1, float(kItemFrameMs), 240, 240, 1, 0,
                   float(80 * (item - 1)));
}

void BoardPainter::DrawFires() {
  GameState& s = m_dc.s;
  std::array<bool, kFireSlotCount + 1> overBalls{};
  for (int i = 1; i <= kCellCount; ++i) {
    const CellRecord& c = s.Cells[i];
    if (c.FireSlot >= 1 && c.FireSlot <= kFireSlotCount && c.Balls > 0) overBalls[c.FireSlot] = true;
  }
  // Blend mode 3 adds the flames scaled by their vertex alpha.
  SetBlend(m_dc.layer, true, 3);
  for (int k = 1; k <= kFireSlotCount; ++k) {
    EffectSlot& fire = s.FireSlots[static_cast<size_t>(k)];
    int8_t& direction = m_fireDirections[static_cast<size_t>(k)];
    if (!fire.Active) continue;
    if (fire.Frame == 0) direction = 1; // a fire just lit
    const ColourWord colour = vorla_platform::CreateColorRGBA(1, 1, 1, overBalls[size_t(k)] ? kFireOverBallsAlpha : 1);
    for (Quad& quad : m_anims.Fire.Quads)
      for (TLVertex& v : quad) v.color = colour;
    FrameAnimState state = StateOf(fire, direction);
    DrawFrameAnim(m_dc.layer, m_anims.Fire, state, true, fire.X - float(s.View.left), fire.Y - float(s.View.top),
                  false, kFireRestartFrame, m_dc.Now());
    StoreState(state, fire);
    direction = state.Direction;
  }
  SetBlend(m_dc.layer, true, 1);
}

void BoardPainter::DrawSplashes() {
  GameState& s = m_dc.s;
  // Splashes in the slots above the tenth still run in the rules but never show.
  for (int k = 1; k <= kVisibleSplashes; ++k) {
    EffectSlot& splash = s.SplashSlots[static_cast<size_t>(k)];
    if (!splash.Active) continue;
    FrameAnimState state = StateOf(splash, 1);
    DrawFrameAnim(m_dc.layer, m_anims.Water, state, false, splash.X - float(s.View.left),
                  splash.Y - float(s.View.top), false, 0, m_dc.Now());
    StoreState(state, splash);
  }
}

void BoardPainter::DrawHitEffects() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  layer.device.setTexture(layer.pictures.Explosion.get());
  SetBlend(layer, true, 4);
  // Hit positions are screen pixels of the moment of the hit: they do not scroll.
  for (int k = 1; k <= kBlockHitSlotCount; ++k) {
    const EffectSlot& hit = s.BlockHits[static_cast<size_t>(k)];
    if (hit.Active) DrawFrozen(layer, m_anims.SmallExplosion, hit.Frame, hit.X, hit.Y);
  }
  SetBlend(layer, false, 0);
  layer.device.setTexture(nullptr);
}

void BoardPainter::DrawWeaponEffects() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const auto slot = [&s](int k) -> const StrikeSlot& { return s.StrikeSlots[static_cast<size_t>(k)]; };
  switch (s.SelectedWeapon) {
  case WeaponAirStrike:
  case WeaponMissileBarrage:
    layer.device.setTexture(layer.pictures.Explosion.get());
    SetBlend(layer, true, 4);
    for (int k = 1; k <= kStrikeSlotCount; ++k)
      if (slot(k).Active)
        DrawFrozen(layer, m_anims.Blast, slot(k).Frame, ScreenX(slot(k).Cell, -3), ScreenY(slot(k).Cell, -2));
    break;
  case WeaponBomb:
    layer.device.setTexture(layer.pictures.Explosion.get());
    SetFilter(layer, true);
    SetBlend(layer, true, 4);
    // 224 x 224, roughly centred on the cell.
    if (slot(1).Active)
      DrawFrozen(layer, m_anims.BigBlast, slot(1).Frame, ScreenX(slot(1).Cell, -88), ScreenY(slot(1).Cell, -82));
    break;
  case WeaponMissile:
    layer.device.setTexture(layer.pictures.Explosion.get());
    SetBlend(layer, true, 4);
    for (int k = std::max<int>(s.MissileFirst, 1); k <= std::min<int>(s.MissileLast, kStrikeSlotCount); ++k)
      if (slot(k).Active)
        DrawFrozen(layer, m_anims.SmallExplosion, slot(k).Frame, ScreenX(slot(k).Cell, 15), ScreenY(slot(k).Cell, 15));
    break;
  case WeaponLightning:
    layer.device.setTexture(layer.pictures.LightFire.get());
    SetBlend(layer, true, 1);
    if (slot(1).Active)
      DrawFrozen(layer, m_anims.Lightning, slot(1).Frame, ScreenX(slot(1).Cell, 0), ScreenY(slot(1).Cell, 0));
    break;
  case WeaponWater:
    layer.device.setTexture(layer.pictures.Water.get());
    SetBlend(layer, true, 1);
    if (slot(1).Active)
      DrawFrozen(layer, m_anims.Water, slot(1).Frame, ScreenX(slot(1).Cell, 0), ScreenY(slot(1).Cell, 0));
    break;
  default: // X-Mines: the mines appear through the cell's tile
    break;
  }
  SetBlend(layer, false, 0);
  SetFilter(layer, false);
  layer.device.setTexture(nullptr);
}

void BoardPainter::DrawItemEffect(int cell, int item) {
  if (item < 1 || item > 2) return;
  DrawFrozen(m_dc.layer, m_anims.Item[static_cast<size_t>(item)], m_dc.s.ItemAnim.Frame, ScreenX(cell, 12),
             ScreenY(cell, 12));
}

void BoardPainter::DrawStars() {
  GameState& s = m_dc.s;
  RenderLayer& layer = m_dc.layer;
  const CellRecord& centre = s.Cells[s.ItemCell];
  for (int k = 1; k <= 6; ++k) {
    const size_t ks = static_cast<size_t>(k);
    const int32_t n = centre.Links[ks];
    if (n <= 0 || !s.Cells[n].Exists) continue;
    const MovingSprite& star = s.Stars[ks];
    if (star.Active) {
      DrawSpriteTrail(layer, star, m_starQuads[ks], layer.pictures.NewStar.get(), 4, 1, false, 0);
      // The arrival animation starts afresh when the star lands.
      m_starArrivals[ks] = FrameAnimState{0, 1, m_dc.Now(), true};
      continue;
    }
    if (s.StarDone[ks]) continue;
    DrawFrameAnim(layer, m_anims.Item[3], m_starArrivals[ks], false, ScreenX(n, 12), ScreenY(n, 12), false, 1,
                  m_dc.Now());
  }
}

} // namespace vorla
