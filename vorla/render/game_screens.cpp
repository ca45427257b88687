#include "vorla/render/game_screens.h"

namespace vorla {

void GameScreens::Setup() {}
void GameScreens::ColoursForPlayer(int) {}
void GameScreens::DrawMoney() {}
void GameScreens::DrawPlayerBanner() {}
void GameScreens::DrawEliminationBanner() {}
void GameScreens::DrawWeaponBar() {}
void GameScreens::DrawResultsBackground() {}
void GameScreens::DrawStatistics() {}
void GameScreens::DrawCursor() {}

} // namespace vorla
