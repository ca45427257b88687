#pragma once
// One frame of the running game, in its fixed order: countdowns, movement,
// visibility, keys, camera, then the rules (items, effects, lives, time,
// score, bonuses, respawn, shots, level end, food, traps).
#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

// What the frame asks of the game application, which owns the menus and
// the level reload. The frame ends where it asks.
enum class FrameRequest {
  None,
  OpenMainMenu, // Esc with lives left: the game stays running
  GameOver,     // the game ended: the high-score check and the main menu
  LevelEnd,     // the level is won: the level-end screen
  RestartGame,  // S: a new game from level 1
  RetryLevel,   // the time ran out with lives left: the same level again
};

// The longest frame the rules take in one step.
constexpr float kMaxFrameSeconds = 0.05f;

FrameRequest runPlayFrame(GameState& game, WorldContext& context, float elapsedSeconds);

// The camera glides after the hero (slower while it is dying) and looks
// down on it from behind.
void updateCamera(GameState& game, float seconds);
// Objects far from the hero are neither drawn nor animated.
void applyVisibilityWindow(GameState& game);
// Cells of the maze that still hold food.
int foodLeft(const GameState& game);
// Extra life for every 10000 points (at most one a frame).
void awardExtraLife(GameState& game);
// The hero's and the monsters' cells lose their food.
void eatFood(GameState& game, WorldContext& context);

} // namespace nibbla
