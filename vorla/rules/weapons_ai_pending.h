#pragma once
// TEMPORARY: the weapon and computer-player routines the turn rules call,
// declared here until vorla/rules/weapons.h and computer_player.h arrive
// with their implementations. The definitions in weapons_ai_pending.cpp are
// weak stand-ins that the real ones replace at link time; this file and its
// .cpp are deleted when those headers are merged.
#include <filesystem>

#include "vorla/rules/game_context.h"

namespace vorla {

// Buying and targeting on the weapon bar (once per frame while playing).
void RunWeaponBar(GameContext& ctx);
// One frame of the running weapon's effect.
void RunWeapon(GameContext& ctx);
// Names, ranges and texts of weapons 1..7 (costs come from the config file).
void FillWeaponTexts(GameState& s);
// One frame of a computer player's turn.
void ComputerStep(GameContext& ctx);
void PrepareComputerTurn(GameContext& ctx);
void ComputeAttackWeights(GameContext& ctx);
// Reads the personalities file; throws std::runtime_error naming the file.
void ReadComputerPlayers(GameState& s, const std::filesystem::path& file);

} // namespace vorla
