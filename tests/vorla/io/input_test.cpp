/*
 * Feeds made-up button, key and window events to the game and checks what they change in its
 * state, its sound calls and its cursor. Key presses act at once inside ApplyInputEvents, while
 * button events only take effect as clicks when UpdateMouse runs for the frame. The mouse tests
 * therefore send events, set the clock and then call UpdateMouse, in that order. Every test case
 * builds its own fixture, whose clock moves only when told to, so the timing limits can be met to
 * the millisecond.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "tests/support/input_events.h"
#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/io/input.h"

namespace {
using namespace vorla;
using platform::InputEvent;

// The first argument is the button's number: 1 is the left button, 3 the right.
constexpr auto Button = test_support::buttonEvent;
constexpr auto Key = test_support::keyEvent;

// Frames at 60 per second with the left button held for `holdMs` from the
// first frame; returns the times (ms) at which a click was delivered.
std::vector<int> DeliveredClicks(int holdMs, int totalMs, int secondPressAtMs = -1) {
  vorla_test::RulesFixture f;
  f.Advance(1000); // LastClickTick starts at 0, so start past the lock
  const double start = f.clock.milliseconds();
  std::vector<int> clicks;
  bool held = false;
  for (double t = 0; t <= totalMs; t += 1000.0 / 60) {
    // The second press lasts 30 ms, longer than a frame of 16.67 ms, so at least one frame sees
    // it.
    const bool down = t < holdMs || (secondPressAtMs >= 0 && t >= secondPressAtMs && t < secondPressAtMs + 30);
    // An event is sent only when the button changes, as a real mouse does; in between, the input
    // code has to remember that it is held.
    if (down != held) ApplyInputEvents(f.ctx, {Button(1, down)});
    held = down;
    f.clock.setMilliseconds(start + t);
    UpdateMouse(f.ctx);
    if (f.input.LeftDown()) clicks.push_back(static_cast<int>(t));
  }
  return clicks;
}

TEST(Input, ClickLockSpacesHeldClicks) {
  const std::vector<int> held = DeliveredClicks(1000, 1100);
  ASSERT_EQ(held.size(), 4u) << "0, ~301, ~602, ~903 ms";
  for (size_t i = 1; i < held.size(); ++i) {
    // Frames are 16.67 ms apart, so the one frame that fits these bounds is the 19th after a
    // click, at 316.67 ms. Cut to whole milliseconds, the gaps are 316 or 317. The fourth click
    // comes at 950 ms, and a fifth would be due after the release at 1000 ms.
    EXPECT_GE(held[i] - held[i - 1], 301);
    EXPECT_LE(held[i] - held[i - 1], 318);
  }
  // This press is over by 230 ms, before the lock ends, and is not kept for later; the one at 400
  // ms falls after the lock.
  EXPECT_EQ(DeliveredClicks(30, 500, 200).size(), 1u) << "a second press 200 ms later is not seen";
  EXPECT_EQ(DeliveredClicks(30, 700, 400).size(), 2u);
}

TEST(Input, RightButtonIsNotLockedAndConsumedClicksStayConsumed) {
  vorla_test::RulesFixture f;
  f.Advance(1000);
  ApplyInputEvents(f.ctx, {Button(1, true), Button(3, true)});
  UpdateMouse(f.ctx);
  EXPECT_TRUE(f.input.LeftDown());
  f.input.ReleaseLeft();
  EXPECT_FALSE(f.input.LeftDown()) << "a later routine in the frame does not see it";
  // Both buttons are still held one frame later, but the left one is inside its lock, so only the
  // right one reports again.
  f.Advance(16);
  UpdateMouse(f.ctx);
  EXPECT_TRUE(f.input.RightDown());
  EXPECT_FALSE(f.input.LeftDown());
}

TEST(Input, KeyTable) {
  struct Case {
    const char* name;
    int32_t key;
    int32_t modeBefore, flagsBefore;
    int32_t modeAfter, flagsAfter;
    bool restart, stats, fade;
  } cases[] = {
      {"F2OnSetupRestartsDisplay", SDLK_F2, ModeSetup, 0, ModeSetup, 0, true, false, false},
      {"F2WhilePlayingDoesNothing", SDLK_F2, ModePlaying, 2, ModePlaying, 2, false, false, false},
      {"F3PausesAGame", SDLK_F3, ModePlaying, 2, ModeResults, 2, false, true, false},
      {"F3ResumesAPausedGame", SDLK_F3, ModeResults, 2, ModePlaying, 2, false, true, false},
      {"F3LeavesAFinishedGame", SDLK_F3, ModeResults, TurnFlag::GameWon, ModeSetup, 0, false, true, true},
      {"F3OnSetupDoesNothing", SDLK_F3, ModeSetup, 0, ModeSetup, 0, false, false, false},
      {"F9LeavesAGame", SDLK_F9, ModePlaying, 2, ModeSetup, 0, false, false, true},
      {"F9LeavesResults", SDLK_F9, ModeResults, 2, ModeSetup, 0, false, false, true},
      {"F9InBoardIntroDoesNothing", SDLK_F9, ModeBoardIntro, 24576, ModeBoardIntro, 24576, false, false, false},
      {"OtherKeysDoNothing", SDLK_a, ModePlaying, 2, ModePlaying, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vorla_test::RulesFixture f;
    f.LoadBoard(2);
    f.state.GameMode = c.modeBefore;
    f.state.TurnFlags = c.flagsBefore;
    // The release is sent too, and must do nothing: if it acted like the press, F3 would pause a
    // game and resume it at once.
    ApplyInputEvents(f.ctx, {Key(c.key, true), Key(c.key, false)});
    EXPECT_EQ(f.state.GameMode, c.modeAfter);
    EXPECT_EQ(f.state.TurnFlags, c.flagsAfter);
    EXPECT_EQ(f.state.RestartingDisplay, c.restart);
    EXPECT_EQ(f.state.StatsPending, c.stats);
    EXPECT_EQ(f.state.FadeInPending, c.fade);
  }
}

TEST(Input, SpaceFastForwardsOnlyAGameComputersPlayAlone) {
  struct Case {
    const char* name;
    int32_t mode;
    bool humanAlive;
    bool fastAfterOnePress;
  } cases[] = {
      {"ComputersAlone", ModePlaying, false, true},
      {"ComputersAloneInTheFlyIn", ModeBoardIntro, false, true},
      {"AHumanStillPlays", ModePlaying, true, false},
      {"OnTheSetupScreen", ModeSetup, false, false},
      {"OnTheResultsScreen", ModeResults, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vorla_test::RulesFixture f;
    f.LoadBoard(2);
    f.state.GameMode = c.mode;
    for (int p = 1; p <= kMaxPlayers; ++p) {
      // Players are numbered from 1, so entry 0 is left alone. The first three are in the game,
      // and player 2 is the human when the case asks for one.
      f.state.Players[static_cast<size_t>(p)].Alive = p <= 3;
      f.state.Players[static_cast<size_t>(p)].IsComputer = !(c.humanAlive && p == 2);
    }
    f.state.Players[4].IsComputer = false; // out of the game: does not count
    ApplyInputEvents(f.ctx, {Key(SDLK_SPACE, true), Key(SDLK_SPACE, false)});
    EXPECT_EQ(f.state.FastForward, c.fastAfterOnePress);
    ApplyInputEvents(f.ctx, {Key(SDLK_SPACE, true)});
    EXPECT_FALSE(f.state.FastForward) << "a second press goes back to normal speed";
  }
}

TEST(Input, LeavingAGameRebuildsTheBoardAndStopsTheFire) {
  vorla_test::RulesFixture f;
  f.LoadBoard(2);
  // Traces of a game under way, which the rebuild must wipe while the choice of board 2 survives.
  f.state.Cells[30].Owner = 3;
  f.state.Players[1].Money = 9000;
  f.state.GameMode = ModePlaying;
  ApplyInputEvents(f.ctx, {Key(SDLK_F9, true)});
  EXPECT_EQ(f.state.Cells[30].Owner, 0);
  EXPECT_EQ(f.state.Players[1].Money, 0);
  EXPECT_EQ(f.state.SelectedBoard, 2);
}

TEST(Input, HelpMusicAndVolumeKeys) {
  vorla_test::RulesFixture f;
  ApplyInputEvents(f.ctx, {Key(SDLK_F1, true)});
  EXPECT_TRUE(f.state.HelpKeyDown);
  ApplyInputEvents(f.ctx, {Key(SDLK_F1, false)});
  EXPECT_FALSE(f.state.HelpKeyDown);
  // Both the keypad and the main keys are tried; the main plus key arrives as SDLK_EQUALS because
  // SDL key codes leave Shift out.
  ApplyInputEvents(f.ctx, {Key(SDLK_F4, true), Key(SDLK_KP_PLUS, true), Key(SDLK_EQUALS, true),
                           Key(SDLK_KP_MINUS, true), Key(SDLK_MINUS, true)});
  EXPECT_EQ(f.sound.musicToggles, 1);
  EXPECT_EQ(f.sound.volumeSteps, (std::vector<int32_t>{500, 500, -500, -500}));
}

TEST(Input, CursorAnimatesAndCarriesABallOnlyWhenAHumanMayPlace) {
  vorla_test::RulesFixture f;
  f.Players({1, 2}, 1, 2);
  f.state.Players[2].IsComputer = true;
  f.Advance(1000);
  std::vector<int> frames;
  for (int i = 0; i < 10; ++i) {
    f.Advance(46);
    StepCursorFrame(f.ctx);
    frames.push_back(f.input.CursorFrame);
  }
  // The frames run from 1 to 8 and wrap to 1, not 0; a pause of 46 ms is enough for one step per
  // call.
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1, 2, 3}));
  f.state.TurnFlags = TurnFlag::AwaitInput;
  // Exactly 300 ms after a click is still too soon, and 301 ms is enough.
  f.input.LastClickTick = f.clock.ticks() - 300;
  EXPECT_FALSE(ShowsCarriedBall(f.ctx)) << "just after a click";
  f.Advance(1);
  EXPECT_TRUE(ShowsCarriedBall(f.ctx));
  f.state.SelectedWeapon = 3;
  EXPECT_FALSE(ShowsCarriedBall(f.ctx)) << "not over the weapon bar";
  f.state.SelectedWeapon = 0;
  f.state.CurrentPlayer = 2;
  EXPECT_FALSE(ShowsCarriedBall(f.ctx)) << "not for a computer player";
  // The earlier conditions are put back before the next one is broken, so the turn flag alone
  // hides the ball here.
  f.state.CurrentPlayer = 1;
  f.state.TurnFlags = TurnFlag::ChainReaction;
  EXPECT_FALSE(ShowsCarriedBall(f.ctx));
}

TEST(Input, WindowCloseIsReported) {
  vorla_test::RulesFixture f;
  InputEvent close;
  close.type = InputEvent::Type::Window;
  close.window = InputEvent::Window::Close;
  // Closing the window is passed on through the return value, so a caller must not drop it.
  EXPECT_TRUE(ApplyInputEvents(f.ctx, {close}));
}

} // namespace
