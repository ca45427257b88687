#pragma once
// The rules of the set-up screen: player slots, board choice, Begin, Exit.
#include "vorla/rules/game_context.h"

namespace vorla {

enum SetupButtonId : int {
  ButtonFirstSlot = 1,
  ButtonLastSlot = 7,
  ButtonPreviousBoard = 8,
  ButtonNextBoard = 9,
  ButtonBuiltIn = 10,
  ButtonBegin = 12,
  ButtonExit = 14,
  ButtonFirstTeam = 15,
  ButtonLastTeam = 21,
};

inline constexpr int32_t kMaxTeams = 3;

// Positions and hit boxes of the set-up screen's buttons.
void SetupLayout(GameState& s);
// The first button 1..21 whose hit box holds the point, 0 for none.
int ButtonAt(const GameState& s, int x, int y);
// One frame of the set-up screen's rules.
void RunSetupScreen(GameContext& ctx);
// Starts a game on the current board with the current slots.
void Begin(GameContext& ctx);
// Sets a slot with a start cell to a control type 0..6 (in the game) and
// gives its start cell Capacity - 1 balls.
void JoinSlot(GameState& s, int player, uint8_t controlType);
// Takes a slot out of the game and empties its start cell.
void SwitchSlotOff(GameState& s, int player);
int AliveSlotCount(const GameState& s);

} // namespace vorla
