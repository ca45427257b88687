#pragma once
// How a game is played: the per-frame turn dispatcher, ball placement and
// chain reactions, passing the turn, eliminations, special items, the view
// glide, the board fly-in and the end-of-game figures.
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr uint32_t kTurnEndPauseMs = 500;
inline constexpr uint32_t kWaveIntervalMs = 150;
inline constexpr int32_t kMoneyPerBall = 500;
inline constexpr int32_t kMoneyPerSentBallPerSide = 75;
inline constexpr int32_t kEliminationBonus = 50000;
inline constexpr int32_t kMoneyItemPerRound = 5000;
inline constexpr int32_t kMoneyItemMax = 75000;
inline constexpr int32_t kMoneyItemSteps = 250;
inline constexpr uint32_t kStarConvertDelayMs = 2000;
inline constexpr int32_t kFirstRoundCaptureChance = 25;
inline constexpr uint32_t kHitEffectFrameMs = 100;
inline constexpr uint8_t kHitEffectFrames = 15;

// One frame of `ModePlaying`'s rules.
void RunTurnLogic(GameContext& ctx);
// One frame of `ModeBoardIntro`.
void RunBoardIntro(GameContext& ctx);

void PlaceBall(GameContext& ctx);
void OverflowWave(GameContext& ctx);
void NextPlayer(GameContext& ctx);
void CheckEliminations(GameContext& ctx);
void RunBanner(GameContext& ctx);
void RunElimination(GameContext& ctx);

void StartItemEvent(GameContext& ctx, int cell);
void RunItemEvent(GameContext& ctx);
void EndItemEvent(GameContext& ctx);

// One step of the view glide from `position` towards `target`.
void FollowView(GameContext& ctx, Vec3& position, Vec3 target);
// One step of the view glide towards the current player's view.
void FollowCurrentPlayer(GameContext& ctx);
void ShowCapturePreview(GameContext& ctx);
void CollectStatistics(GameContext& ctx);

// Effects the rules start and wait for.
void StartSplash(GameState& s, int cell);
void StartHitEffect(GameContext& ctx, int cell);
void RunHitEffects(GameContext& ctx);

// The banners and star sprites with their glide paths for the screen size.
void SetupBannerSprites(GameState& s);
void StartPlayerBanner(GameState& s, int player);

} // namespace vorla
