// The level-end page: the monsters killed in the level count up with their
// points, then the player continues, saves or goes to the main menu.
#include <algorithm>
#include <cstdio>

#include "nibbla/ui/menu_screens.h"

namespace nibbla {

namespace {

// Indexed in the same order as m_game.killCounts, like the points below.
constexpr float kRows[4] = {155, 240, 330, 420};
constexpr int kPointsPerKill[4] = {100, 200, 300, 400};
constexpr float kCountsPerSecond = 6;

} // namespace

// Starts the count from zero again. With gameRunning off, the main menu offers no Continue and New
// Game starts without asking.
void MenuScreens::openLevelEnd() {
  Screen& screen = begin(kLevelEndScreen);
  m_shownKills = {};
  m_game.gameRunning = false;
  addBackground(screen, "level_complete.int");
  for (int k = 0; k < 4; ++k) {
    char factor[16];
    std::snprintf(factor, sizeof factor, "x  %d", kPointsPerKill[k]);
    // updateLevelEnd writes through these pointers on each update, so they must stay valid while
    // more texts are added to the page. MenuScreens::clear resets them along with the pages.
    m_counterTexts[k] = &addText(screen, "00", 480, kRows[k], 40, kMenuGreen, BitmapFont::Centre);
    addText(screen, factor, 550, kRows[k], 40, kMenuGreen, BitmapFont::Left);
    m_pointTexts[k] = &addText(screen, "0", 850, kRows[k], 40, kMenuGreen, BitmapFont::Centre);
  }
  m_totalText = &addText(screen, "0", 850, 500, 40, kMenuGreen, BitmapFont::Centre);
  addButton(screen, "Continue", 310, 580, 40, BitmapFont::Left, [this] { m_actions.continueGame(); });
  // Made with an empty action first, because the real one needs a reference to the button itself.
  TextButton& save = addButton(screen, "Save", 550, 580, 40, BitmapFont::Left, [] {});
  // Replaces the callback addButton installed, so saving runs directly during the page's update
  // and not through later.
  save.setCallback([this, &save] {
    m_actions.saveGame();
    save.visible = false;
  });
  addButton(screen, "Menu", 750, 650, 30, BitmapFont::Left, [this] { openMainMenu(); });
  screen.callback = [this](const ScreenInput& input) { return updateLevelEnd(input); };
}

int MenuScreens::updateLevelEnd(const ScreenInput& input) {
  bool rose = false;
  for (size_t k = 0; k < 4; ++k) {
    const float target = m_game.killCounts[k];
    if (m_shownKills[k] >= target) continue;
    // Six kills a second, stopping exactly at the target: 3 kills take half a second.
    m_shownKills[k] = std::min(target, m_shownKills[k] + kCountsPerSecond * input.seconds);
    rose = true;
  }
  const GameOptions& options = m_actions.options();
  // Starts the sound again only once it has finished, and only while some row is still rising.
  if (rose && options.soundOn && !m_actions.isSoundBusy("eat.wav"))
    m_actions.playSound("eat.wav", options.effectVolume());
  int total = 0;
  for (size_t k = 0; k < 4; ++k) {
    const int shown = static_cast<int>(m_shownKills[k]);
    // Points follow the fractional count, so they climb between whole kills: 2.5 kills at 200
    // points show as 02 and 500.
    const int points = static_cast<int>(m_shownKills[k] * static_cast<float>(kPointsPerKill[k]));
    total += points;
    char text[24];
    std::snprintf(text, sizeof text, "%.2d", shown);
    m_counterTexts[k]->setText(text);
    std::snprintf(text, sizeof text, "%d", points);
    m_pointTexts[k]->setText(text);
  }
  char text[24];
  std::snprintf(text, sizeof text, "%d", total);
  m_totalText->setText(text);
  // Enter also works before the count has finished.
  if (takeGuardedKey(input, HeldKeys::kEnter)) later([this] { m_actions.continueGame(); });
  return 0;
}

} // namespace nibbla
