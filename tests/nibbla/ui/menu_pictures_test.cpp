// Every menu page drawn offscreen at 800 x 600 as the game draws it, once
// with plain test pictures standing in for the menu art (so states and
// colours can be checked exactly) and once with the game's own art (written
// for people to look at); each is checked for what must show.
#include <gtest/gtest.h>

#include <functional>

#include "nibbla/engine/world_frame.h"
#include "nibbla/ui/loading_progress.h"
#include "nibbla/ui/menu_screens.h"
#include "tests/nibbla/ui/ui_fixture.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr float kScale = kWidth * 0.001f;

enum class Art { Swatches, Game };

// What the pages draw with: the window, the device, the font and the
// pictures. Decoding the art and making a GL context is what costs, so the
// pages of one art share one display.
struct MenuDisplay {
  explicit MenuDisplay(Art art)
      : art(art), folders{art == Art::Game ? std::filesystem::path(GAMES_DATA_DIR) / "nibbla"
                                           : test::writeMenuSwatches("menu_pictures_test"),
                          std::string(GAMES_DATA_DIR) + "/nibbla/textures"} {
    device.setBackBufferSize(kWidth, kHeight);
    std::string error;
    EXPECT_TRUE(font.load("font.tga", 16, 7, 32.0f, 36.571f, device, folders, error)) << error;
    EXPECT_TRUE(font.loadWidths("font_size.dat", folders, error)) << error;
  }
  Art art;
  std::unique_ptr<platform::GameWindow> window = test_support::openHeadlessWindow(kWidth, kHeight);
  nibbla_platform::Device device{true};
  // The font and the loading pictures come from the generated textures.
  MediaFolders folders;
  TextureCaches textures{folders};
  BitmapFont font;
};

// One page's menus and game state, fresh for each page, on a display.
struct MenuPictures {
  explicit MenuPictures(MenuDisplay& display) : display(display) {
    menus.setup({&display.textures.widgets, &display.device, display.folders}, display.font);
    game.hudScaleX = game.hudScaleY = kScale;
    game.cursorX = 940;
    game.cursorY = 60;
  }
  MenuDisplay& display;
  nibbla_platform::Device& device = display.device;
  GameState game;
  test::FakeMenuActions actions;
  MenuScreens menus{game, actions};

  platform::Image draw(const std::string& name) {
    display.window->beginFrame();
    device.setTarget(display.window->viewport());
    beginWorldFrame(device, game.camera);
    menus.draw(device);
    menus.drawPointer(device);
    endWorldFrame(device);
    device.present();
    platform::Image image = display.window->readBackBuffer();
    test_support::saveScreenshot(image, (display.art == Art::Game ? "nibbla_menu_" : "nibbla_menu_swatches_") + name);
    return image;
  }
};

bool near(const uint8_t* p, int r, int g, int b) {
  return std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6;
}

// Pixels of a text colour (full red and green, little blue: yellow; or purple; or green).
int countColour(const platform::Image& image, int x0, int y0, int x1, int y1, const std::function<bool(const uint8_t*)>& is) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += is(image.at(x, y));
  return n;
}
bool yellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; }
bool purple(const uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] > 150; }
bool green(const uint8_t* p) { return p[0] < 90 && p[1] > 200 && p[2] > 60 && p[2] < 140; }

TEST(MenuPictures, EveryPage) {
  struct Case {
    const char* name;
    std::function<void(MenuPictures&)> open;
    // A region of virtual units that must hold text of a colour.
    int x0, y0, x1, y1;
    bool (*colour)(const uint8_t*);
  };
  const Case cases[] = {
      {"main", [](MenuPictures& p) { p.game.gameRunning = true; p.menus.openMainMenu(); }, 400, 150, 600, 620, yellow},
      {"options", [](MenuPictures& p) { p.menus.openOptions(); }, 220, 190, 620, 560, purple},
      {"help1", [](MenuPictures& p) { p.menus.openHelp1(); }, 650, 640, 920, 700, yellow},
      {"help2", [](MenuPictures& p) { p.menus.openHelp2(); }, 600, 640, 920, 700, yellow},
      {"best_ten",
       [](MenuPictures& p) {
         p.actions.table = {{"Nibbla", 98765}, {"Ghost", 4200}, {"Maze Runner", 1500}};
         p.menus.openBestTen();
       },
       140, 150, 900, 300, purple},
      {"new_game_confirm", [](MenuPictures& p) { p.menus.openMainMenu(); p.menus.openNewGameConfirm(); }, 250, 290, 750, 390, purple},
      {"options_confirm", [](MenuPictures& p) { p.menus.openOptions(); p.menus.openOptionsConfirm(); }, 250, 290, 750, 390, purple},
      {"quit_confirm", [](MenuPictures& p) { p.menus.openMainMenu(); p.menus.openQuitConfirm(); }, 340, 460, 700, 510, yellow},
      {"name_entry",
       [](MenuPictures& p) {
         p.game.score = 4200;
         p.actions.table = {{"Nibbla", 98765}};
         p.menus.openNameEntry();
         auto& box = *p.menus.screen(kNameEntryScreen).editBoxes[0];
         box.setText("Player One");
       },
       350, 310, 650, 350, yellow},
      {"credits", [](MenuPictures& p) { p.menus.openCredits(); }, 340, 240, 700, 460, purple},
      {"level_end",
       [](MenuPictures& p) {
         p.game.killCounts = {3, 2, 1, 0};
         p.menus.openLevelEnd();
         HeldKeys keys;
         for (int i = 0; i < 60; ++i) p.menus.update(1.0f / 60, keys);
       },
       400, 140, 900, 540, green},
  };
  for (const Art art : {Art::Swatches, Art::Game}) {
    MenuDisplay display(art);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (art == Art::Game ? " with the game's art" : " with swatches"));
      MenuPictures p(display);
      c.open(p);
      const platform::Image image = p.draw(c.name);
      EXPECT_GT(countColour(image, int(c.x0 * kScale), int(c.y0 * kScale), int(c.x1 * kScale), int(c.y1 * kScale),
                            c.colour),
                60);
      if (art == Art::Game) continue;
      // The pointer's picture (white) sits at the cursor, over the background.
      EXPECT_TRUE(near(image.at(int(960 * kScale), int(80 * kScale)), 255, 255, 255));
      EXPECT_TRUE(near(image.at(int(20 * kScale), int(730 * kScale)), 30, 40, 90)) << "the page's background";
    }
  }
}

TEST(MenuPictures, OptionsShowTheirSwitchesAndSliders) {
  MenuDisplay display(Art::Swatches);
  MenuPictures p(display);
  p.actions.gameOptions.musicOn = false;
  p.actions.gameOptions.difficulty = 2;
  p.menus.openOptions();
  const platform::Image image = p.draw("options_set");
  auto at = [&](int x, int y) { return image.at(int(x * kScale), int(y * kScale)); };
  EXPECT_TRUE(near(at(370, 210), 0, 255, 0)) << "sound on: full box";
  EXPECT_TRUE(near(at(370, 270), 120, 120, 0)) << "music off: empty box, tinted yellow";
  EXPECT_TRUE(near(at(250, 470), 0, 255, 0)) << "Expert chosen";
  EXPECT_TRUE(near(at(250, 420), 120, 120, 0));
  EXPECT_TRUE(near(at(500, 280), 0xAA, 0x00, 0xF8)) << "the track";
  EXPECT_TRUE(near(at(716, 280), 255, 255, 0)) << "the knob at full volume";
}

TEST(MenuPictures, LoadingProgress) {
  MenuDisplay display(Art::Swatches);
  TextureCache pictures(100, "textures", display.folders);
  auto show = [&](float fraction, const std::string& name) {
    display.window->beginFrame();
    display.device.setTarget(display.window->viewport());
    showLoadingProgress(display.device, pictures, kScale, "intro.jpg", fraction);
    platform::Image image = display.window->readBackBuffer();
    test_support::saveScreenshot(image, name);
    return image;
  };
  const platform::Image half = show(0.5f, "nibbla_menu_loading");
  const platform::Image full = show(1.0f, "nibbla_menu_loading_full");
  // The bar's left end stays at x = 330; at one half it ends at 580.
  auto differs = [&](int x, int y) {
    const uint8_t *a = half.at(int(x * kScale), int(y * kScale)), *b = full.at(int(x * kScale), int(y * kScale));
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 12;
  };
  EXPECT_FALSE(differs(450, 620));
  EXPECT_TRUE(differs(700, 620));
  EXPECT_FALSE(differs(700, 500)) << "the picture above the bar";
  const uint8_t* picture = half.at(int(500 * kScale), int(300 * kScale));
  EXPECT_GT(picture[0] + picture[1] + picture[2], 30) << "the intro picture shows";
}

} // namespace
} // namespace nibbla
