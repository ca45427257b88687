#pragma once
// How a turn runs: the per-frame turn dispatcher, passing the turn, the
// banners, the view glide and the board fly-in.
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr uint32_t kTurnEndPauseMs = 500;
inline constexpr uint32_t kWaveIntervalMs = 150;

// One frame of `ModePlaying`'s rules.
void RunTurnLogic(GameContext& ctx);
// One frame of `ModeBoardIntro`.
void RunBoardIntro(GameContext& ctx);

void NextPlayer(GameContext& ctx);
void RunBanner(GameContext& ctx);

// One step of the view glide from `position` towards `target`.
void FollowView(GameContext& ctx, Vec3& position, Vec3 target);
// One step of the view glide towards the current player's view.
void FollowCurrentPlayer(GameContext& ctx);
void ShowCapturePreview(GameContext& ctx);

// The banners and star sprites with their glide paths for the screen size.
void SetupBannerSprites(GameState& s);
void StartPlayerBanner(GameState& s, int player);

} // namespace vorla
