#pragma once
// Every menu page of the game. Opening a page sets the game's mode to menu
// and its screen id, and builds the page again from the current values.
// Only the current page is updated and drawn. What a button leads to (another
// page, a new game, a level reload) runs after the page's update, so a page
// is never rebuilt while it is being updated.
#include <array>
#include <functional>
#include <map>

#include "nibbla/engine/bitmap_font.h"
#include "nibbla/ui/menu_actions.h"
#include "nibbla/ui/menu_pointer.h"
#include "nibbla/ui/screen.h"
#include "nibbla/ui/screen_id.h"
#include "nibbla/world/game_state.h"

namespace nibbla {

class MenuScreens {
public:
  MenuScreens(GameState& game, MenuActions& actions) : m_game(game), m_actions(actions) {}

  // Where pages find their pictures and the font; loads the pointer. Called
  // whenever the game rebuilds its drawable resources.
  void setup(const WidgetImages& images, const BitmapFont& font);
  // Frees every page.
  void clear();

  void openMainMenu();
  void openOptions();
  void openHelp1();
  void openHelp2();
  void openBestTen();
  void openNewGameConfirm();
  void openOptionsConfirm();
  void openQuitConfirm();
  void openNameEntry();
  void openCredits();
  void openLevelEnd();

  // One menu frame of the current page with the game's cursor and button
  // flags; then the transition a button asked for, if any.
  void update(float seconds, const HeldKeys& keys);
  // The current page (with its parent).
  void draw(nibbla_platform::Device& device);
  void drawPointer(nibbla_platform::Device& device);
  // The options go back to the copy taken when the options page opened,
  // with the music switch and brightness applied again.
  void restoreOptionsCopy();

  Screen& screen(int id) { return m_screens[id]; }
  // A line the main menu shows under its buttons (a level that failed to
  // load); empty for none.
  std::string notice;
  const std::array<float, 4>& shownKills() const { return m_shownKills; }

private:
  Screen& begin(int id);
  void later(std::function<void()> action) { m_pending = std::move(action); }
  Widget& addBackground(Screen& screen, const std::string& description);
  Widget& addDialogBackground(Screen& screen, int y);
  Widget& addImage(Screen& screen, const std::string& description, int kind, int x, int y, int width, int height,
                   float depth, uint32_t argb);
  TextButton& addText(Screen& screen, const std::string& text, float x, float y, float size, glm::vec4 colour,
                      int alignment);
  TextButton& addButton(Screen& screen, const std::string& text, float x, float y, float size, int alignment,
                        std::function<void()> action);
  void openConfirm(int id, int parentId, const char* line1, const char* line2, std::function<void()> yes,
                   std::function<void()> no);
  Slider& addOptionSlider(Screen& screen, int y, float value, std::function<void(Slider&)> onUpdate);
  int updateLevelEnd(const ScreenInput& input);

  GameState& m_game;
  MenuActions& m_actions;
  WidgetImages m_images;
  const BitmapFont* m_font = nullptr;
  std::map<int, Screen> m_screens;
  MenuPointer m_pointer;
  GameOptions m_optionsCopy;
  std::array<float, 4> m_shownKills{};
  std::array<TextButton*, 4> m_counterTexts{}, m_pointTexts{};
  TextButton* m_totalText = nullptr;
  std::function<void()> m_pending;
};

// Text colours of the menus (r, g, b, a in 0..255).
inline constexpr glm::vec4 kMenuYellow{255, 255, 0, 255};
inline constexpr glm::vec4 kMenuPurple{200, 50, 200, 255};
inline constexpr glm::vec4 kMenuGreen{50, 255, 100, 255};
inline constexpr glm::vec4 kMenuWhite{255, 255, 255, 255};

} // namespace nibbla
