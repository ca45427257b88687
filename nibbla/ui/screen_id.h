#pragma once

namespace nibbla {

// The menu pages, by the id the game record keeps while in menu mode.
enum ScreenId : int {
  kNoScreen = 0,
  kMainScreen = 1,
  kOptionsScreen = 2,
  kHelpScreen1 = 3,
  kHelpScreen2 = 5,
  kBestTenScreen = 10,
  kNewGameConfirmScreen = 13,
  kOptionsConfirmScreen = 14,
  kQuitConfirmScreen = 22,
  kNameEntryScreen = 24,
  kCreditsScreen = 25,
  kLevelEndScreen = 29,
};

} // namespace nibbla
