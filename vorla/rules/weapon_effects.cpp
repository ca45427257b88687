/*
 * Plays out a launched weapon over several frames and deals its damage at set points of the
 * animation. LaunchWeapon fills the shared StrikeSlots for the cell in FocusCell; RunWeapon is
 * then called once per frame, steps the active slots and finishes through EndWeapon, which clears
 * them and gives up the weapon flag. A slot with Cell 0 is empty, one with a cell but not active
 * is waiting, and an active one is animating. FocusCell and SelectedWeapon must therefore stay the
 * same from launch to end.
 */
#include "vorla/rules/weapon_effects.h"

#include "vorla/rules/arithmetic.h"
#include "vorla/rules/eliminations.h"
#include "vorla/rules/weapons.h"

namespace vorla {
namespace {

constexpr uint32_t kAirStrikeDelayMs = 2000;
constexpr int kAirStrikeSlots = 19;
constexpr int kBarrageSlots = 5;

StrikeSlot& Slot(GameState& s, int k) { return s.StrikeSlots[static_cast<size_t>(k)]; }

void Arm(StrikeSlot& slot, int32_t cell, int32_t damageFrame) {
  slot = StrikeSlot{};
  slot.Cell = cell;
  slot.DamageFrame = damageFrame;
}

// Frame 0 comes before the first picture; frame 1 follows once the effect delay has passed.
void Activate(StrikeSlot& slot, uint32_t now) {
  slot.Active = true;
  slot.Frame = 0;
  slot.LastTick = now;
}

// Steps a one-shot animation; true when it moved to a new frame (it then
// may have reached a named frame, or ended and gone inactive).
bool Advance(StrikeSlot& slot, uint32_t now, uint8_t frameCount) {
  FrameAnimState anim{static_cast<uint8_t>(slot.Frame), 1, slot.LastTick, slot.Active};
  StepFrameAnim(anim, now, kEffectFrameMs, frameCount, false, false, 0);
  // A step always stores the current tick, so a changed LastTick is the sign of a new frame. An
  // animation that ends goes back to frame 0 and turns inactive in the same step.
  const bool moved = anim.LastTick != slot.LastTick;
  slot.Frame = anim.Frame;
  slot.LastTick = anim.LastTick;
  slot.Active = anim.Running;
  return moved;
}

// A finished slot that still holds its cell also passes this test, so each user must clear the
// cell, restart the slot or end the weapon as soon as the animation is over.
bool Armed(const StrikeSlot& slot) { return slot.Cell != 0 && !slot.Active; }

void EndWeapon(GameContext& ctx, bool checkEliminations) {
  GameState& s = ctx.state;
  s.TurnFlags &= ~TurnFlag::WeaponActive;
  if (s.Players[static_cast<size_t>(s.CurrentPlayer & 7)].IsComputer) s.TurnFlags &= ~TurnFlag::AiWeaponMode;
  // Eliminations are checked before the flags are tested for 0, so a flag raised by that check
  // keeps input closed.
  if (checkEliminations) CheckEliminations(ctx);
  if (s.TurnFlags == 0) s.TurnFlags = TurnFlag::AwaitInput;
  s.SelectedWeapon = 0;
  s.StrikeSlots.fill(StrikeSlot{});
}

void RunAirStrike(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  // The first slot was activated at launch but is not stepped during this delay, so it moves to
  // frame 1 as soon as the wait is over.
  if (now - s.StrikeStartTick <= kAirStrikeDelayMs) return;
  bool anyActive = false;
  for (int j = 1; j <= kAirStrikeSlots; ++j) {
    StrikeSlot& slot = Slot(s, j);
    if (!slot.Active) continue;
    if (Advance(slot, now, kBlastFrames)) {
      // Each strike starts the next slot that has a cell, skipping gaps in the pattern. That slot
      // comes later in this same loop, where it already counts as active.
      if (slot.Frame == 2) {
        // The strikes run through the pattern in order, overlapping.
        for (int next = j + 1; next <= kAirStrikeSlots; ++next) {
          if (Slot(s, next).Cell == 0) continue;
          Activate(Slot(s, next), now);
          // Two slots share about one sound copy: slot 3 gives 1.5 and so copy 2, slot 19 gives
          // 9.5 and so copy 10, the last of the pool.
          const int copy = RoundHalfEven(next / 2.0);
          if (!ctx.sound.MissilePlaying(copy)) ctx.sound.PlayMissile(copy);
          break;
        }
      }
      if (slot.Frame == slot.DamageFrame) {
        Damage(ctx, slot.Cell, ctx.RandomInt(2, 6));
        // Rolls of 1 to 25 set the cell alight, unless it is burning already.
        if (ctx.RandomInt(1, 100) < 26 && s.Cells[slot.Cell].FireSlot == 0) StartFire(ctx, slot.Cell);
      }
    }
    anyActive = anyActive || slot.Active;
  }
  if (!anyActive) EndWeapon(ctx, true);
}

void RunMissileBarrage(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  bool anyActive = false;
  for (int k = 1; k <= kBarrageSlots; ++k) {
    StrikeSlot& slot = Slot(s, k);
    if (!slot.Active) continue;
    if (Advance(slot, now, kBlastFrames)) {
      if (slot.Frame == 1) ctx.sound.PlayMissile(k);
      if (slot.Frame == slot.DamageFrame) {
        Damage(ctx, slot.Cell, ctx.RandomInt(3, 6));
        // The next missile starts only when this one hits, so the five impacts come one after
        // another.
        if (k < kBarrageSlots) Activate(Slot(s, k + 1), now);
      }
    }
    anyActive = anyActive || slot.Active;
  }
  if (!anyActive) EndWeapon(ctx, true);
}

void RunBomb(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  StrikeSlot& bomb = Slot(s, 1);
  // The bomb starts here and not at launch, because RunWeapon is held back while the view is still
  // gliding. Its sound then matches the picture.
  if (Armed(bomb)) {
    Activate(bomb, now);
    ctx.sound.PlayFromStart(Snd_Bomb);
    return;
  }
  if (Advance(bomb, now, kBigBlastFrames) && bomb.Frame == bomb.DamageFrame) {
    Damage(ctx, s.FocusCell, ctx.RandomInt(1, 3));
    for (int k = 1; k <= 6; ++k) {
      const int32_t n = s.Cells[s.FocusCell].Links[static_cast<size_t>(k)];
      // Each existing neighbour gets its own roll, separate from the centre's.
      if (n != 0 && s.Cells[n].Exists) Damage(ctx, n, ctx.RandomInt(1, 3));
    }
  }
  if (!bomb.Active) EndWeapon(ctx, true);
}

void RunMissile(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  // A finished step gives up its cell, so only the first step is ever
  // started from armed; the others start when their predecessor reaches 4.
  if (Armed(Slot(s, s.MissileFirst))) Activate(Slot(s, s.MissileFirst), now);
  for (int k = s.MissileFirst; k <= s.MissileLast; ++k) {
    StrikeSlot& step = Slot(s, k);
    if (!step.Active) continue;
    if (!Advance(step, now, kSmallExplosionFrames)) continue;
    if (step.Frame == 1) ctx.sound.PlayMissile(k);
    if (step.Frame == 4 && k < s.MissileLast) Activate(Slot(s, k + 1), now);
    // The cell may have been emptied by an earlier step, so the ball count is checked again at
    // each hit.
    if (step.Frame == step.DamageFrame && s.Cells[s.FocusCell].Balls > 0) Damage(ctx, s.FocusCell, 1);
    if (step.Active) continue;
    // Without this a finished first step would look armed and start again on the next frame.
    step.Cell = 0;
    if (k == s.MissileLast) {
      EndWeapon(ctx, true);
      return;
    }
  }
}

void RunLightning(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  StrikeSlot& bolt = Slot(s, 1);
  if (Armed(bolt)) {
    Activate(bolt, now);
    return;
  }
  if (!Advance(bolt, now, kLightningFrames)) return;
  if (bolt.Frame == 1) ctx.sound.PlayFromStart(Snd_Light);
  if (bolt.Active) return;
  // Each pass of the animation is one strike.
  s.LightningHits = static_cast<uint8_t>(s.LightningHits + 1);
  if (s.Cells[s.FocusCell].Balls > 0) Damage(ctx, s.FocusCell, 1);
  // With a damage of 3 the bolt restarts after hits 1 and 2 and ends after hit 3.
  if (s.LightningHits < s.LightningDamage) {
    Activate(bolt, now);
    return;
  }
  // The cell and the fire decision are taken before EndWeapon, which runs the elimination check,
  // and the fire is started only after it.
  const int32_t cell = s.FocusCell;
  const bool fire = s.LightningFire && s.Cells[cell].FireSlot == 0;
  EndWeapon(ctx, true);
  if (fire) StartFire(ctx, cell);
}

void PutOutFire(GameState& s, int cell) {
  CellRecord& c = s.Cells[cell];
  if (c.FireSlot == 0) return;
  // The slot and the cell refer to each other, so both sides are cleared; the remainder keeps the
  // index inside the array.
  s.FireSlots[c.FireSlot % (kFireSlotCount + 1)].Active = false;
  c.FireSlot = 0;
}

void RunWater(GameContext& ctx) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  StrikeSlot& water = Slot(s, 1);
  if (Armed(water)) {
    Activate(water, now);
    ctx.sound.PlayFromStart(Snd_Water);
  } else {
    Advance(water, now, kWaterFrames);
  }
  if (water.Active) {
    // This repeats on every frame of the animation, and does nothing once the cell has no fire.
    PutOutFire(s, s.FocusCell);
    return;
  }
  EndWeapon(ctx, true);
  // The fire loop is shared by all fires, so it stops only when no slot is burning.
  for (int slot = 1; slot <= kFireSlotCount; ++slot)
    if (s.FireSlots[static_cast<size_t>(slot)].Active) return;
  ctx.sound.Stop(Snd_FireLoop);
}

void DropMines(GameContext& ctx) {
  GameState& s = ctx.state;
  CellRecord& c = s.Cells[s.FocusCell];
  ctx.sound.PlayFromStart(Snd_Ball);
  c.Owner = kMineOwner;
  c.Balls = c.Capacity;
  UpdateTile(s, s.FocusCell);
  ctx.draw.RedrawCell(s.FocusCell);
  // Mines only fill an empty cell, so nobody can be eliminated by them.
  EndWeapon(ctx, false);
}

// The n-th existing neighbour (links 1..6 in order) of a cell.
int32_t NthNeighbour(const GameState& s, int cell, int n) {
  for (int k = 1; k <= 6; ++k) {
    const int32_t link = s.Cells[cell].Links[static_cast<size_t>(k)];
    // The count drops only for links that exist, so gaps are not numbered. A cell with fewer than
    // n neighbours gives 0.
    if (link != 0 && s.Cells[link].Exists && --n == 0) return link;
  }
  return 0;
}

} // namespace

void LaunchWeapon(GameContext& ctx, int weapon) {
  GameState& s = ctx.state;
  const uint32_t now = ctx.TickCount();
  const int32_t focus = s.FocusCell;
  const CellRecord& target = s.Cells[focus];
  s.StrikeSlots.fill(StrikeSlot{});
  switch (weapon) {
  case WeaponAirStrike: {
    ctx.sound.PlayFromStart(Snd_Bomber);
    s.StrikeStartTick = now;
    bool first = true;
    for (int k = 1; k <= kAirStrikeSlots; ++k) {
      Arm(Slot(s, k), PatternCell(s, k), 6);
      // Only the first slot with a cell is started here; RunAirStrike starts the rest in turn.
      if (first && Slot(s, k).Cell != 0) {
        Activate(Slot(s, k), now);
        first = false;
      }
    }
    break;
  }
  case WeaponMissileBarrage:
    Arm(Slot(s, 1), focus, 4);
    Activate(Slot(s, 1), now);
    // The same neighbour may be drawn more than once.
    for (int k = 2; k <= kBarrageSlots; ++k) Arm(Slot(s, k), NthNeighbour(s, focus, ctx.RandomInt(1, target.Capacity)), 4);
    break;
  case WeaponBomb:
    Arm(Slot(s, 1), focus, 8);
    break;
  case WeaponMissile: {
    int32_t d = ctx.RandomInt(3, 6);
    if (d > target.Balls) d = target.Balls;
    if (d < 1) d = 1;
    // Steps are numbered so that a full cell's balls go from the top of the
    // tile down; a cell holding 7 or more balls starts at step 1 so that the
    // steps stay within the seven the effect has, and it still loses d balls.
    const int32_t first = target.Balls >= 7 ? 1 : 7 - target.Balls;
    s.MissileFirst = static_cast<uint8_t>(first);
    s.MissileLast = static_cast<uint8_t>(first + d - 1);
    for (int k = first; k <= first + d - 1; ++k) Arm(Slot(s, k), focus, 10);
    break;
  }
  case WeaponLightning: {
    int32_t d = ctx.RandomInt(1, target.Capacity - 1);
    if (d > target.Balls) d = target.Balls;
    // On an empty cell the roll leaves out 1 to 25, which could not start a fire, so fire is
    // likelier there. It still gets one strike, but RunLightning takes no ball from it.
    const int32_t r = d > 0 ? ctx.RandomInt(1, 100) : ctx.RandomInt(26, 100);
    s.LightningFire = r >= 50;
    if (d == 0) d = 1;
    s.LightningDamage = static_cast<uint8_t>(d);
    s.LightningHits = 0;
    // RunLightning does not look at the damage frame; it strikes when the animation ends.
    Arm(Slot(s, 1), focus, 0);
    break;
  }
  case WeaponWater:
    Arm(Slot(s, 1), focus, 0);
    break;
  // Mines need no slot: RunWeapon places them in a single frame.
  default:
    break;
  }
}

void RunWeapon(GameContext& ctx) {
  switch (ctx.state.SelectedWeapon) {
  case WeaponAirStrike: RunAirStrike(ctx); break;
  case WeaponXMines: DropMines(ctx); break;
  case WeaponMissileBarrage: RunMissileBarrage(ctx); break;
  case WeaponBomb: RunBomb(ctx); break;
  case WeaponMissile: RunMissile(ctx); break;
  case WeaponLightning: RunLightning(ctx); break;
  case WeaponWater: RunWater(ctx); break;
  default:
    // Nothing is running (the weapon was lost): give the turn back.
    EndWeapon(ctx, false);
    break;
  }
  // Drawing comes after the step, so it shows this frame's state, including slots just cleared by
  // EndWeapon.
  ctx.draw.DrawWeaponEffects();
}

} // namespace vorla
