/*
 * Carries a weapon from the bar click to its launch, with progress held in TurnFlags: a purchase
 * swaps AwaitInput for Targeting, and an accepted target click swaps Targeting for WeaponActive
 * before the launch at FocusCell. A computer player joins at the targeting step through a
 * simulated click, so both kinds of player pass the same target checks. The other functions fill
 * the weapon texts and query or change board cells.
 */
#include "vorla/rules/weapons.h"

#include "vorla/rules/weapon_effects.h"

namespace vorla {
namespace {

struct WeaponText {
  const char* name;
  const char* range;
  const char* description;
};

// The descriptions are shown as three panel lines of characters 1-18, 19-36
// and 38-55, so their runs of spaces are part of the layout.
constexpr WeaponText kWeaponTexts[kWeaponCount + 1] = {
    {"", "", ""},
    {"Air Strike", "Target + 2 Radius", "2 to 6 damage     + 25% chance of     starting on fire"},
    {"X-Mines", "Target (Empty Hex)", "X-Mines dropped     are equal to      the total sides"},
    {"Missile Barrage", "Target + 1 Radius", "3 to 6 damage     4 random hexes      are targeted"},
    {"Bomb", "Target + 1 Radius", "1 to 3 damage"},
    {"Missile", "Target", "3 to 6 damage"},
    {"Lightning Attack", "Target", "1 to 6 damage     + 50% chance of     starting on fire"},
    {"Water", "Target", "Fire in target    hex is put out"},
};

// The mask keeps the index within 0..7 whatever CurrentPlayer holds.
PlayerRecord& Current(GameState& s) { return s.Players[static_cast<size_t>(s.CurrentPlayer & 7)]; }

// A human clicked a weapon slot: buy it when the money and the board allow.
void TryBuy(GameContext& ctx) {
  GameState& s = ctx.state;
  PlayerRecord& me = Current(s);
  const int32_t cost = s.WeaponTable[static_cast<size_t>(s.SelectedWeapon)].Cost;
  // Consumed before any check, because RunWeaponBar goes on to RunTargeting in the same frame and
  // the buying click must not also count as the target click.
  ctx.input.ReleaseLeft();
  if (me.Money < cost || (s.SelectedWeapon == WeaponXMines && !BoardHasEmptyCell(s))) {
    ctx.sound.PlayFromStart(Snd_TinyBeep);
    return;
  }
  s.WeaponUsesLeft -= 1;
  me.Money -= cost;
  me.WeaponsUsed += 1;
  // Payment is final at this point; a refused target click leaves Targeting set, so the player can
  // try another cell without paying again.
  s.TurnFlags = (s.TurnFlags | TurnFlag::Targeting) & ~TurnFlag::AwaitInput;
  ctx.sound.PlayFromStart(Snd_ItemPress);
}

// The target click: a computer player's is simulated at its chosen cell.
void RunTargeting(GameContext& ctx) {
  GameState& s = ctx.state;
  const bool computer = (s.TurnFlags & TurnFlag::AiWeaponMode) != 0;
  if (computer) {
    s.SelectedWeapon = s.AiWeapon;
    s.HoverCell = s.AiTargets[static_cast<size_t>(s.CurrentPlayer & 7)].Target;
    ctx.input.PressLeft();
    ShowTargetArea(ctx);
  }
  if (!ctx.input.LeftDown()) return;
  ctx.input.ReleaseLeft();
  if (s.HoverCell < 1) {
    ctx.sound.PlayFromStart(Snd_TinyBeep);
    return;
  }
  if (s.SelectedWeapon == WeaponXMines && s.Cells[s.HoverCell].Owner > 0) return;
  s.FocusCell = s.HoverCell;
  s.TurnFlags = (s.TurnFlags & ~TurnFlag::Targeting) | TurnFlag::WeaponActive;
  if (!computer) {
    // The effect waits until the view has glided to the target.
    PlayerRecord& me = Current(s);
    const CellRecord& target = s.Cells[s.FocusCell];
    s.TurnFlags |= TurnFlag::ViewFollow;
    // Seeds the glide with the view's present corner, while the player's ViewX and ViewY take the
    // target's values.
    s.ViewFocus = {static_cast<float>(s.View.left), static_cast<float>(s.View.top), 0.0f};
    me.ViewX = target.ViewX;
    me.ViewY = target.ViewY;
  }
  LaunchWeapon(ctx, s.SelectedWeapon);
}

} // namespace

void FillWeaponTexts(GameState& s) {
  for (int w = 1; w <= kWeaponCount; ++w) {
    WeaponRecord& record = s.WeaponTable[static_cast<size_t>(w)];
    record.Name = kWeaponTexts[w].name;
    record.Range = kWeaponTexts[w].range;
    record.Description = kWeaponTexts[w].description;
  }
}

Rect WeaponSlotRect(const GameState& s, int slot) {
  // Relative to the layout offset, slot 1 spans x 195 to 225 and slot 2 spans 225 to 255;
  // WeaponSlotAt gives the shared edge to the lower slot because it returns the first match.
  return {s.LayoutOffsetX + 165 + 30 * slot, 15, s.LayoutOffsetX + 195 + 30 * slot, 45};
}

int WeaponSlotAt(const GameState& s, int32_t x, int32_t y) {
  for (int slot = 1; slot <= kWeaponCount; ++slot) {
    const Rect r = WeaponSlotRect(s, slot);
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return slot;
  }
  return 0;
}

void RunWeaponBar(GameContext& ctx) {
  GameState& s = ctx.state;
  // Compares the whole value, not one bit, so during targeting the pointer can cross the bar
  // without changing the weapon already bought.
  if (s.TurnFlags == TurnFlag::AwaitInput) {
    s.SelectedWeapon = WeaponSlotAt(s, ctx.input.MouseX, ctx.input.MouseY);
    if (s.SelectedWeapon > 0) {
      s.HoverCell = 0;
      // A click while the turn's weapon is used up does nothing.
      if (!Current(s).IsComputer && ctx.input.LeftDown() && s.WeaponUsesLeft > 0) TryBuy(ctx);
    }
  }
  if (s.TurnFlags & TurnFlag::Targeting) RunTargeting(ctx);
}

void Damage(GameContext& ctx, int cell, int32_t d) {
  if (cell < 1 || cell > kCellCount) return;
  GameState& s = ctx.state;
  CellRecord& c = s.Cells[cell];
  // Clamped first so that the cell and the player's BallsOnBoard drop by the same amount: d = 5 on
  // a cell of 3 balls takes 3 from both, and the emptied cell then loses its owner.
  if (d > c.Balls) d = c.Balls;
  if (d <= 0) return;
  c.Balls -= d;
  // Owners from kMineOwner up are not players, so losing mines leaves the ball counts alone.
  if (c.Owner < kMineOwner) s.Players[static_cast<size_t>(c.Owner & 7)].BallsOnBoard -= d;
  if (c.Balls == 0) c.Owner = 0;
  UpdateTile(s, cell);
  ctx.draw.RedrawCell(cell);
}

void StartFire(GameContext& ctx, int cell) {
  GameState& s = ctx.state;
  for (int slot = 1; slot <= kFireSlotCount; ++slot) {
    EffectSlot& fire = s.FireSlots[static_cast<size_t>(slot)];
    if (fire.Active) continue;
    CellRecord& c = s.Cells[cell];
    c.FireSlot = static_cast<uint8_t>(slot);
    // Clears what an earlier fire left in the slot, so it has to come before the fields set below.
    fire = EffectSlot{};
    fire.X = static_cast<float>(c.DrawRect.left);
    fire.Y = static_cast<float>(c.DrawRect.top);
    fire.Active = true;
    fire.LastTick = ctx.TickCount();
    ctx.sound.PlayFromStart(Snd_FireStart);
    ctx.sound.Play(Snd_FireLoop, true);
    return;
  }
}

TargetArea TargetAreaCells(const GameState& s, int weapon, int cell) {
  TargetArea area{};
  if (cell < 1 || cell > kCellCount) return area;
  size_t count = 0;
  area[count++] = cell;
  // Links 1..6 are the cells at radius 1 and 1..18 those within radius 2. With the target that
  // makes at most 19 entries, so the array of 20 keeps a closing 0. Zero links are skipped without
  // a gap: a Bomb on a cell with two of them lists 5 cells.
  const int lastLink = weapon == WeaponAirStrike ? 18 : (weapon == WeaponMissileBarrage || weapon == WeaponBomb) ? 6 : 0;
  for (int k = 1; k <= lastLink; ++k) {
    const int32_t n = s.Cells[cell].Links[static_cast<size_t>(k)];
    if (n != 0) area[count++] = n;
  }
  return area;
}

void ShowTargetArea(GameContext& ctx) {
  GameState& s = ctx.state;
  if (s.TurnFlags & TurnFlag::AiWeaponMode) s.SelectedWeapon = s.AiWeapon;
  ctx.draw.DrawTargetArea();
}

bool BoardHasEmptyCell(const GameState& s) {
  for (int c = 1; c <= kCellCount; ++c)
    if (s.Cells[c].Exists && s.Cells[c].Owner == 0) return true;
  return false;
}

} // namespace vorla
