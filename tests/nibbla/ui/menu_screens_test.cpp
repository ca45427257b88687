// The menu pages driven with the pointer and the keys, with a fake game
// behind them: which page follows which, and what the game is asked to do.
#include "nibbla/ui/menu_screens.h"

#include <gtest/gtest.h>

#include "tests/nibbla/ui/ui_fixture.h"

namespace nibbla {
namespace {

constexpr float kFrame = 1.0f / 60;

// A set of menus with a fake game behind it. Members are built in the order declared, and menus
// takes references to game and actions, so both must stay above it.
struct Menus {
  std::filesystem::path data = test::writeMenuSwatches("menu_screens_test");
  BitmapFont font = test::halfWidthFont();
  GameState game;
  test::FakeMenuActions actions;
  MenuScreens menus{game, actions};
  HeldKeys keys;

  Menus() { menus.setup({nullptr, nullptr, {data, {}}}, font); }

  // Looks the page up by game.screen at the time of the call, so a reference kept across a change
  // of page still names the old page.
  Screen& current() { return menus.screen(game.screen); }
  // Gives the first visible button with exactly this text, or null. A hidden button counts as
  // absent, which lets a test check that a choice is not offered.
  TextButton* button(const std::string& text) {
    for (auto& b : current().textButtons)
      if (b->text() == text && b->visible) return b.get();
    return nullptr;
  }
  // Runs one update. Both button flags are written afresh, so a press or release lasts a single
  // frame. The key guard is run down only after the update, which therefore still sees the earlier
  // value.
  void frame(bool released = false, bool pressed = false) {
    game.leftWentDown = pressed;
    game.leftWentUp = released;
    menus.update(kFrame, keys);
    game.keyRepeatGuard -= kFrame;
  }
  // Lets the page's skipped first update pass, then clicks the button.
  void click(const std::string& text) {
    frame();
    TextButton* b = button(text);
    ASSERT_TRUE(b) << "no button \"" << text << "\" on page " << game.screen;
    const float half = b->textWidth() / 2;
    // b->x is the left end, the right end or the centre of the text, depending on its alignment,
    // so half the width is added, taken off or left out to land in the middle.
    const float x = b->alignment() == BitmapFont::Left ? b->x + half : b->alignment() == BitmapFont::Right ? b->x - half : b->x;
    game.cursorX = static_cast<int>(x);
    game.cursorY = static_cast<int>(b->y + b->charHeight() / 2);
    frame(true);
  }
  void pointAt(const Widget& w) {
    game.cursorX = w.x + w.width / 2;
    game.cursorY = w.y + w.height / 2;
  }
  // The leading frame uses up a newly opened page's skipped update; without it the release would
  // be ignored.
  void clickWidget(const Widget& w) {
    frame();
    pointAt(w);
    frame(true);
  }
  // The press must fall on the knob to start a drag, the move gets a frame of its own before the
  // release, and the release comes last with the pointer already at toX.
  void dragSlider(Slider& slider, int toX) {
    frame();
    pointAt(slider.knob);
    frame(false, true);
    game.cursorX = toX;
    frame();
    frame(true);
  }
};

TEST(MenuScreens, MainMenuWithoutAGame) {
  Menus m;
  m.menus.openMainMenu();
  EXPECT_EQ(m.game.mode, GameMode::Menu);
  EXPECT_EQ(m.game.screen, kMainScreen);
  EXPECT_FALSE(m.button("Continue"));
  ASSERT_TRUE(m.button("New Game"));
  EXPECT_FLOAT_EQ(m.button("New Game")->y, 210) << "the buttons keep their places";
  m.click("New Game");
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"startNewGame"});
  EXPECT_EQ(m.actions.sounds, std::vector<std::string>{"click.wav"});
}

TEST(MenuScreens, MainMenuDuringAGame) {
  Menus m;
  m.game.gameRunning = true;
  m.menus.openMainMenu();
  ASSERT_TRUE(m.button("Continue"));
  m.click("New Game");
  EXPECT_EQ(m.game.screen, kNewGameConfirmScreen);
  EXPECT_TRUE(m.actions.calls.empty());
  m.click("No");
  EXPECT_EQ(m.game.screen, kMainScreen);
  m.click("New Game");
  m.click("Yes");
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"startNewGame"});
  m.menus.openMainMenu();
  m.click("Continue");
  EXPECT_EQ(m.actions.calls.back(), "resumePlay");
}

TEST(MenuScreens, PagesLeadWhereTheirButtonsSay) {
  struct Case {
    std::vector<std::string> clicks;
    int screen;
  };
  const Case cases[] = {
      {{"Options"}, kOptionsScreen},         {{"Top10"}, kBestTenScreen},
      {{"Top10", "Back"}, kMainScreen},      {{"Help"}, kHelpScreen1},
      {{"Help", "Next"}, kHelpScreen2},      {{"Help", "Next", "Prev"}, kHelpScreen1},
      {{"Help", "Next", "Back"}, kMainScreen}, {{"Credits"}, kCreditsScreen},
      {{"Credits", "Back"}, kMainScreen},    {{"Exit"}, kQuitConfirmScreen},
      {{"Exit", "No"}, kMainScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.clicks));
    Menus m;
    m.menus.openMainMenu();
    for (const std::string& text : c.clicks) m.click(text);
    EXPECT_EQ(m.game.screen, c.screen);
  }
  Menus m;
  m.menus.openMainMenu();
  m.click("Exit");
  m.click("Yes");
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"quit"});
}

TEST(MenuScreens, EnterLeavesBestTenAndCreditsWithTheGuard) {
  for (int page : {kBestTenScreen, kCreditsScreen}) {
    SCOPED_TRACE(page);
    Menus m;
    page == kBestTenScreen ? m.menus.openBestTen() : m.menus.openCredits();
    m.keys.set(HeldKeys::kEnter, true);
    // A guard of 0.1 s lasts six frames of 1/60 s. Two frames leave about 0.067 s, so the held
    // Enter must still do nothing; six more frames go past the end of the guard and let it act.
    m.game.keyRepeatGuard = 0.1f;
    m.frame();
    m.frame();
    EXPECT_EQ(m.game.screen, page) << "Enter acted inside the guard";
    for (int i = 0; i < 6; ++i) m.frame();
    EXPECT_EQ(m.game.screen, kMainScreen);
  }
}

TEST(MenuScreens, BestTenShowsTheTable) {
  Menus m;
  m.actions.table = {{"Ann", 1200}, {"Bob", 300}};
  m.menus.openBestTen();
  std::vector<std::string> texts;
  for (auto& b : m.current().textButtons) texts.push_back(b->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Ann", "1200", "Bob", "300", "Back"}));
  EXPECT_EQ(m.current().pictures.size(), 21u); // background and ten rows of two frames
}

TEST(MenuScreens, OkAsksBeforeADifficultyChangeOnlyDuringAGame) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    Menus m;
    m.game.gameRunning = running;
    m.menus.openOptions();
    m.clickWidget(*m.current().radioGroups[0][2]);
    // Radio buttons count from 0 and difficulties from 1, so button 2 means difficulty 3. The
    // option changes at the click, before Ok is pressed.
    EXPECT_EQ(m.actions.gameOptions.difficulty, 3);
    m.click("Ok");
    EXPECT_EQ(m.game.screen, running ? kOptionsConfirmScreen : kMainScreen);
    // Without a game Ok saves straight away; with one, saving waits for Yes, which also ends the
    // game.
    EXPECT_EQ(m.actions.called("saveOptions"), !running);
    if (!running) continue;
    m.click("Yes");
    EXPECT_FALSE(m.game.gameRunning);
    EXPECT_EQ(m.actions.gameOptions.difficulty, 3);
    EXPECT_TRUE(m.actions.called("saveOptions"));
    EXPECT_EQ(m.game.screen, kMainScreen);
  }
}

TEST(MenuScreens, NoOnTheDifficultyQuestionPutsTheOptionsBack) {
  Menus m;
  m.game.gameRunning = true;
  m.menus.openOptions();
  // Choosing button 1 changes the difficulty at once, so No has to put back the 1 that stood when
  // the page opened.
  m.clickWidget(*m.current().radioGroups[0][1]);
  m.click("Ok");
  m.click("No");
  EXPECT_EQ(m.game.screen, kOptionsScreen);
  EXPECT_EQ(m.actions.gameOptions.difficulty, 1);
  EXPECT_TRUE(m.game.gameRunning);
}

TEST(MenuScreens, OptionsApplyAtOnceAndCancelUndoesThem) {
  Menus m;
  m.menus.openOptions();
  Screen& page = m.current();
  ASSERT_EQ(page.sliders.size(), 3u);
  m.clickWidget(*page.pictures[1]); // sound switch
  m.clickWidget(*page.pictures[2]); // music switch
  // The track runs from 490 to 720, so 100 is far past its left end and the value stops at the
  // lowest: 50 for a volume, 100 for brightness.
  m.dragSlider(*page.sliders[0], 100);
  m.dragSlider(*page.sliders[1], 600);
  m.dragSlider(*page.sliders[2], 100);
  const GameOptions& o = m.actions.gameOptions;
  EXPECT_FALSE(o.soundOn);
  EXPECT_FALSE(o.musicOn);
  EXPECT_EQ(o.soundVolume, 50);
  EXPECT_EQ(o.musicVolume, 73); // 50 + floor(110 / 230 x 50)
  EXPECT_EQ(o.brightness, 100);
  EXPECT_EQ(m.actions.lastBrightness, 100);
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"stopMusic"});

  m.click("Cancel");
  EXPECT_EQ(m.game.screen, kMainScreen);
  EXPECT_TRUE(o.soundOn);
  EXPECT_TRUE(o.musicOn);
  EXPECT_EQ(o.soundVolume, 100);
  EXPECT_EQ(o.musicVolume, 100);
  EXPECT_EQ(o.brightness, 255);
  EXPECT_EQ(m.actions.lastBrightness, 255);
  // The mixer's figure is written out as volume x 640 - 32000: 32000 at volume 100, and by the
  // same sum 0 at 50, the slider's low end.
  EXPECT_EQ(m.actions.lastMusicVolume, 100 * 640 - 32000);
  EXPECT_EQ(m.actions.calls, (std::vector<std::string>{"stopMusic", "startMusic", "saveOptions"}));
}

TEST(MenuScreens, CancelStopsMusicSwitchedOnInThePage) {
  Menus m;
  m.actions.gameOptions.musicOn = false;
  m.menus.openOptions();
  m.clickWidget(*m.current().pictures[2]);
  EXPECT_TRUE(m.actions.gameOptions.musicOn);
  EXPECT_EQ(m.actions.lastMusicVolume, 100 * 640 - 32000);
  m.click("Cancel");
  EXPECT_FALSE(m.actions.gameOptions.musicOn);
  EXPECT_EQ(m.actions.calls, (std::vector<std::string>{"startMusic", "stopMusic", "saveOptions"}));
}

TEST(MenuScreens, LevelEndCountsUpAndEnterContinuesAtOnce) {
  Menus m;
  m.game.killCounts = {1, 3, 0, 0};
  m.menus.openLevelEnd();
  EXPECT_FALSE(m.game.gameRunning);
  m.frame(); // skipped
  for (int i = 0; i < 15; ++i) m.frame(); // 0.25 s: 1.5 counted, capped at the kills
  // The counters rise by 6 a second. The first stops at its single kill while the second, with 3
  // to reach, stands at 6 x 0.25 = 1.5.
  EXPECT_FLOAT_EQ(m.menus.shownKills()[0], 1.0f);
  EXPECT_NEAR(m.menus.shownKills()[1], 1.5f, 1e-4f);
  EXPECT_EQ(m.current().textButtons[0]->text(), "01");
  EXPECT_EQ(m.current().textButtons[2]->text(), "100");
  EXPECT_FALSE(m.actions.sounds.empty());
  EXPECT_EQ(m.actions.sounds.front(), "eat.wav");
  // The second counter is still short of 3, so this shows that Enter does not wait for the count
  // to finish.
  m.keys.set(HeldKeys::kEnter, true);
  m.frame();
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"continueGame"});
}

TEST(MenuScreens, LevelEndSaveHidesItsButton) {
  Menus m;
  m.menus.openLevelEnd();
  m.click("Save");
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"saveGame"});
  EXPECT_FALSE(m.button("Save"));
  m.click("Continue");
  EXPECT_EQ(m.actions.calls.back(), "continueGame");
}

TEST(MenuScreens, NameEntryWithAScoreThatDoesNotQualifyGoesToTheMainMenu) {
  // Both scores lie below the 100 needed. The page still opens; its first update is skipped, and
  // the second leaves for the main menu without adding to the table.
  for (float score : {0.0f, 50.0f}) {
    SCOPED_TRACE(score);
    Menus m;
    m.actions.qualifyingScore = 100;
    m.game.score = score;
    m.menus.openNameEntry();
    EXPECT_EQ(m.game.screen, kNameEntryScreen);
    m.frame();
    m.frame();
    EXPECT_EQ(m.game.screen, kMainScreen);
    EXPECT_TRUE(m.actions.calls.empty());
  }
}

TEST(MenuScreens, NameEntryStoresTheTypedName) {
  Menus m;
  m.game.score = 4200;
  m.menus.openNameEntry();
  EXPECT_EQ(m.current().parent, &m.menus.screen(kBestTenScreen));
  m.frame();
  m.keys.set('z', true);
  m.frame();
  // Held for one frame, z types one letter. It is let go before Enter so that the name handed over
  // is just "z".
  m.keys.set('z', false);
  m.keys.set(HeldKeys::kEnter, true);
  m.frame();
  EXPECT_EQ(m.actions.calls, std::vector<std::string>{"addToTable z 4200"});
  EXPECT_EQ(m.game.screen, kBestTenScreen);
}

} // namespace
} // namespace nibbla
