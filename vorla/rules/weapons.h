#pragma once
// Weapons: buying one per turn on the weapon bar, choosing its target, and
// the per-frame effect of the seven weapons. Fire and mines stay on the
// board as hazards for later balls.
//
// One weapon runs at a time, so its animation instances share StrikeSlots:
// the Air Strike uses slots 1..19 (its pattern), the Missile Barrage 1..5,
// the Missile one slot per step (MissileFirst..MissileLast), and the Bomb,
// Lightning Attack and Water slot 1. A slot with a cell that is not yet
// active is armed: the effect starts it on its first frame. The drawing
// reads the slots with SelectedWeapon to know which picture to show.
#include <array>

#include "vorla/rules/game_context.h"

namespace vorla {

enum WeaponSlot : int32_t {
  WeaponAirStrike = 1,
  WeaponXMines = 2,
  WeaponMissileBarrage = 3,
  WeaponBomb = 4,
  WeaponMissile = 5,
  WeaponLightning = 6,
  WeaponWater = 7,
};

// Frame counts and frame time of the effect animations the rules wait on.
inline constexpr uint8_t kBlastFrames = 14;
inline constexpr uint8_t kBigBlastFrames = 15;
inline constexpr uint8_t kSmallExplosionFrames = 15;
inline constexpr uint8_t kLightningFrames = 8;
inline constexpr uint8_t kWaterFrames = 8;
inline constexpr uint32_t kEffectFrameMs = 100;

// Names, ranges and texts of weapons 1..7 (costs come from the config file).
void FillWeaponTexts(GameState& s);

// Hit box of weapon-bar slot i (1..10), edges included.
Rect WeaponSlotRect(const GameState& s, int slot);
// The bar slot 1..7 under a screen point, 0 none.
int WeaponSlotAt(const GameState& s, int32_t x, int32_t y);

// Buying and targeting on the weapon bar (once per frame while playing).
void RunWeaponBar(GameContext& ctx);
// One frame of the running weapon's effect.
void RunWeapon(GameContext& ctx);

// Removes up to d balls (or mines) from a cell.
void Damage(GameContext& ctx, int cell, int32_t d);
// Sets a cell on fire in the first free fire slot; all 25 burning: nothing.
void StartFire(GameContext& ctx, int cell);

// Cells a weapon would hit around `cell`, for the target markers; 0 ends
// the list. In computer weapon mode ShowTargetArea first makes the
// computer's weapon the selected one, as the markers follow SelectedWeapon.
using TargetArea = std::array<int32_t, 20>;
TargetArea TargetAreaCells(const GameState& s, int weapon, int cell);
void ShowTargetArea(GameContext& ctx);

// True when the board has an existing empty cell (X-Mines needs one).
bool BoardHasEmptyCell(const GameState& s);

} // namespace vorla
