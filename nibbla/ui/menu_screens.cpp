// The menu pages' common parts, the main menu and the three confirmations.
#include "nibbla/ui/menu_screens.h"

namespace nibbla {

using namespace nibbla_platform;

// The font is kept by pointer and handed on to every text, so it must outlive the pages built with
// it. Only the pointer's picture is loaded here; pages load theirs when they are opened.
void MenuScreens::setup(const WidgetImages& images, const BitmapFont& font) {
  m_images = images;
  m_font = &font;
  m_pointer.load(images);
}

// The counter and total pointers lead into the erased pages, so they go too. A queued action is
// dropped because it may refer to a widget of such a page, as the name entry's does to its edit
// box.
void MenuScreens::clear() {
  m_screens.clear();
  m_pending = nullptr;
  m_counterTexts = m_pointTexts = {};
  m_totalText = nullptr;
}

// Each page starts here: it becomes the current one and is emptied for refilling. The Screen
// object itself is reused, and a std::map keeps its elements in place, so parent pointers to other
// pages stay valid.
Screen& MenuScreens::begin(int id) {
  m_game.screen = id;
  m_game.mode = GameMode::Menu;
  Screen& screen = m_screens[id];
  screen.clear();
  screen.skipNextUpdate = true;
  screen.active = true;
  return screen;
}

Widget& MenuScreens::addImage(Screen& screen, const std::string& description, int kind, int x, int y, int width,
                              int height, float depth, uint32_t argb) {
  Widget& widget = screen.addPicture();
  widget.load(m_images, description, kAlphaBlend, kind, Filter::Point, Filter::Linear, Filter::Point);
  widget.setGeometry(x, y, width, height, depth, argb);
  return widget;
}

Widget& MenuScreens::addBackground(Screen& screen, const std::string& description) {
  Widget& widget = addImage(screen, description, kPicture, 0, 0, 1000, 750, 0.9f, 0xFFFFFFFF);
  // Overrides the alpha blending that addImage asks for; the picture covers the whole 1000 x 750
  // page.
  widget.blend = kOpaque;
  return widget;
}

// 600 units wide from x = 200, so the dialog is centred on the page; only its height varies.
Widget& MenuScreens::addDialogBackground(Screen& screen, int y) {
  Widget& widget = addImage(screen, "main_background2.int", kPicture, 200, y, 600, 350, 0.9f, 0xFFFFFFFF);
  widget.blend = kOpaque;
  return widget;
}

// Also serves for plain labels, which simply get no callback. The returned reference lets a page
// change the text later. setup must have supplied the font by now.
TextButton& MenuScreens::addText(Screen& screen, const std::string& text, float x, float y, float size,
                                 glm::vec4 colour, int alignment) {
  TextButton& button = screen.addTextButton();
  button.setup(text, x, y, 0, size, size, colour.r, colour.g, colour.b, colour.a, alignment, m_font);
  return button;
}

TextButton& MenuScreens::addButton(Screen& screen, const std::string& text, float x, float y, float size,
                                   int alignment, std::function<void()> action) {
  TextButton& button = addText(screen, text, x, y, size, kMenuYellow, alignment);
  // The options are read at the click, so a changed volume or sound switch counts at once.
  button.setClickSound([this] {
    const GameOptions& options = m_actions.options();
    if (options.soundOn) m_actions.playSound("click.wav", options.effectVolume());
  });
  // A click only stores the action; update runs it afterwards. There is one slot, so if two
  // actions are queued in one update the later one wins.
  button.setCallback([this, action = std::move(action)] { later(action); });
  return button;
}

void MenuScreens::update(float seconds, const HeldKeys& keys) {
  ScreenInput input;
  input.seconds = seconds;
  input.pointerX = static_cast<float>(m_game.cursorX);
  input.pointerY = static_cast<float>(m_game.cursorY);
  input.pressed = m_game.leftWentDown;
  input.released = m_game.leftWentUp;
  input.keys = &keys;
  input.keyGuard = &m_game.keyRepeatGuard;
  input.menuMode = m_game.mode == GameMode::Menu;
  // find, unlike the index operator, creates no empty page for an id that was never opened.
  const auto found = m_screens.find(m_game.screen);
  if (found != m_screens.end()) found->second.update(input);
  if (m_pending) {
    // The action is moved out and the slot emptied before the call. The action may call clear,
    // which resets m_pending, or queue another action, which then stays for the next update.
    auto action = std::move(m_pending);
    m_pending = nullptr;
    action();
  }
}

void MenuScreens::draw(Device& device) {
  const auto found = m_screens.find(m_game.screen);
  if (found != m_screens.end()) found->second.draw(device, m_game.hudScaleX);
}

void MenuScreens::drawPointer(Device& device) { m_pointer.draw(device, m_game.cursorX, m_game.cursorY, m_game.hudScaleX); }

void MenuScreens::openMainMenu() {
  Screen& screen = begin(kMainScreen);
  addBackground(screen, "main_background.int");
  // The buttons keep their places whether "Continue" shows or not.
  if (m_game.gameRunning)
    addButton(screen, "Continue", 500, 150, 40, BitmapFont::Centre, [this] { m_actions.resumePlay(); });
  // gameRunning is looked at when the action runs, not when the page is built. Only a running game
  // needs the confirmation.
  addButton(screen, "New Game", 500, 210, 40, BitmapFont::Centre, [this] {
    if (m_game.gameRunning) openNewGameConfirm();
    else m_actions.startNewGame();
  });
  addButton(screen, "Load", 500, 270, 40, BitmapFont::Centre, [this] { m_actions.loadGame(); });
  addButton(screen, "Options", 500, 330, 40, BitmapFont::Centre, [this] { openOptions(); });
  addButton(screen, "Top10", 500, 390, 40, BitmapFont::Centre, [this] { openBestTen(); });
  addButton(screen, "Help", 500, 450, 40, BitmapFont::Centre, [this] { openHelp1(); });
  addButton(screen, "Credits", 500, 510, 40, BitmapFont::Centre, [this] { openCredits(); });
  addButton(screen, "Exit", 500, 570, 40, BitmapFont::Centre, [this] { openQuitConfirm(); });
  // Why the last level could not be played, under the buttons.
  if (!notice.empty()) addText(screen, notice, 500, 660, 20, kMenuWhite, BitmapFont::Centre);
}

// Builds a two-line question over a parent page. The parent is not rebuilt, so it shows as it was
// left. Both answers go through addButton and therefore run after the dialog's update.
void MenuScreens::openConfirm(int id, int parentId, const char* line1, const char* line2, std::function<void()> yes,
                              std::function<void()> no) {
  Screen& screen = begin(id);
  screen.parent = &m_screens[parentId];
  addDialogBackground(screen, 200);
  addButton(screen, "Yes", 350, 470, 25, BitmapFont::Left, std::move(yes));
  addButton(screen, "No", 600, 470, 25, BitmapFont::Left, std::move(no));
  addText(screen, line1, 500, 300, 25, kMenuPurple, BitmapFont::Centre);
  addText(screen, line2, 500, 350, 25, kMenuPurple, BitmapFont::Centre);
}

void MenuScreens::openQuitConfirm() {
  openConfirm(kQuitConfirmScreen, kMainScreen, "Do you really want to quit", "the game ?", [this] { m_actions.quit(); },
              [this] { openMainMenu(); });
}

void MenuScreens::openNewGameConfirm() {
  openConfirm(kNewGameConfirmScreen, kMainScreen, "Do you really want to start", "new game ?",
              [this] { m_actions.startNewGame(); }, [this] { openMainMenu(); });
}

void MenuScreens::openOptionsConfirm() {
  openConfirm(
      kOptionsConfirmScreen, kOptionsScreen, "This will cancel currrent", "game. Continue ?",
      [this] {
        // Cleared before openMainMenu, which reads it to decide whether to show Continue.
        m_game.gameRunning = false;
        m_actions.saveOptions();
        openMainMenu();
      },
      [this] {
        // The old values must be back before the save, or the file would keep the rejected ones.
        // openOptions comes last so that the page is built from the restored values.
        restoreOptionsCopy();
        m_actions.saveOptions();
        openOptions();
      });
}

} // namespace nibbla
