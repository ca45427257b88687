#pragma once
// The menus until the widget screens arrive: the main screen (new game,
// continue, quit) and the level-end screen (kills counted up, continue).
// Keys and the virtual mouse cursor both work; the screen ids are the
// ones the widget screens keep.
#include <string>
#include <vector>

#include "nibbla/engine/bitmap_font.h"
#include "nibbla/engine/screen_picture.h"
#include "nibbla/engine/texture_cache.h"
#include "nibbla/world/game_state.h"
#include "nibbla/world/world_context.h"

namespace nibbla {

enum ScreenId { kMainScreen = 1, kLevelEndScreen = 29 };

enum class MenuAction { None, NewGame, Resume, Continue, Quit };

// Keys that went down this frame.
struct MenuKeys {
  bool up = false, down = false, enter = false;
};

class MinimalMenu {
public:
  void open(int screen, const GameState& game);
  // One menu frame: moves the selection by keys or the cursor, and says
  // what was chosen (Enter, or a click released over an item).
  MenuAction update(const MenuKeys& pressed, float seconds, const GameState& game);
  void setupPictures(TextureCaches& textures, const nibbla_platform::Device& device);
  void draw(const GameState& game, const BitmapFont& font, const TextureCaches& textures,
            nibbla_platform::Device& device) const;

  int screen() const { return m_screen; }
  int selected() const { return m_selected; }
  const std::vector<std::string>& items() const { return m_items; }
  // One line shown under the title (a load failure, "Game over").
  std::string message;

private:
  struct Item {
    std::string text;
    MenuAction action;
  };
  int itemAt(int x, int y) const;
  float itemY(size_t index) const;

  int m_screen = kMainScreen;
  std::vector<std::string> m_items;
  std::vector<MenuAction> m_actions;
  int m_selected = 0;
  std::array<float, 4> m_shownKills{};
  ScreenPicture m_background;
};

} // namespace nibbla
