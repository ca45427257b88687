#pragma once
// Placing a ball and the overflow waves it sets off, with the splashes and
// mine hits they start.
#include "vorla/rules/game_context.h"

namespace vorla {

inline constexpr int32_t kMoneyPerBall = 500;
inline constexpr int32_t kMoneyPerSentBallPerSide = 75;
inline constexpr int32_t kFirstRoundCaptureChance = 25;
inline constexpr uint32_t kHitEffectFrameMs = 100;
inline constexpr uint8_t kHitEffectFrames = 15;

void PlaceBall(GameContext& ctx);
void OverflowWave(GameContext& ctx);

// Effects the rules start and wait for.
void StartSplash(GameState& s, int cell);
void StartHitEffect(GameContext& ctx, int cell);
void RunHitEffects(GameContext& ctx);

} // namespace vorla
