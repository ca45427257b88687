/*
 * Drives the setup screen by simulated mouse clicks and checks what they do to the player slots,
 * start cells, boards and teams, up to the start of the game. Press turns a button number into a
 * click in the middle of its hit box and runs the screen once. A player's slot number doubles as
 * its button number, and team marks count on from ButtonFirstTeam. Changes made by one click stay
 * in the state for the next, so the order of clicks within a test matters.
 */
#include <gtest/gtest.h>

#include "tests/vorla/rules/rules_fixture.h"
#include "vorla/rules/setup_screen.h"

namespace {
using namespace vorla;

// The layout must be set up before the first Press, which reads the hit boxes from the state.
// Loading board 0 gives four players in the game, with slots 5 and above out or unused.
struct SetupScreen : vorla_test::RulesFixture {
  SetupScreen() {
    SetupLayout(state);
    LoadBoard(0);
    state.GameMode = ModeSetup;
  }
  // Clicks the centre of a button with the left (1) or right (3) button.
  void Press(int button, int mouseButton = 1) {
    const Rect& r = state.Buttons[static_cast<size_t>(button)].HitBox;
    input.MouseX = (r.left + r.right) / 2;
    input.MouseY = (r.top + r.bottom) / 2;
    // Both buttons are cleared first, so a right click is not taken for a left click left over
    // from the Press before.
    input.MouseState.Buttons = {};
    input.MouseState.Buttons[mouseButton == 1 ? 0 : 1] = kButtonDown;
    RunSetupScreen(ctx);
  }
  const PlayerRecord& Player(int p) const { return state.Players[static_cast<size_t>(p)]; }
  // Goes through StartCells on each call, so it follows the board that is loaded at that moment.
  const CellRecord& Start(int p) const { return state.Cells[state.StartCells[static_cast<size_t>(p)]]; }
};

TEST(SetupScreenRules, ButtonsAreFoundByTheirHitBoxes) {
  SetupScreen s;
  EXPECT_EQ(ButtonAt(s.state, 551 + 5, 30 + 60 * 2 + 5), 3);
  EXPECT_EQ(ButtonAt(s.state, 365 + 99, 30 + 39), ButtonBegin);
  // The left edge belongs to the box and the right edge does not: x = 464 hits the button and x =
  // 465 misses it.
  EXPECT_EQ(ButtonAt(s.state, 365 + 100, 30), 0) << "right edge is outside";
  EXPECT_EQ(ButtonAt(s.state, 520, 40 + 60 * 6), ButtonLastTeam);
}

TEST(SetupScreenRules, CyclingASlotKeepsItsStartCellReady) {
  SetupScreen s;
  const uint8_t expected[] = {1, 2, 3, 4, 5, 6};
  // The slot starts as a human, type 0. Types 1 to 6 are computer players, and each click must
  // leave the start cell one ball short of its capacity.
  for (uint8_t type : expected) {
    s.Press(2);
    EXPECT_EQ(s.Player(2).ControlType, type);
    EXPECT_TRUE(s.Player(2).Alive);
    EXPECT_TRUE(s.Player(2).IsComputer);
    EXPECT_EQ(s.Start(2).Balls, s.Start(2).Capacity - 1);
    EXPECT_EQ(s.Start(2).Owner, 2);
  }
  s.Press(2); // four players in the game: off
  EXPECT_EQ(s.Player(2).ControlType, 7);
  EXPECT_FALSE(s.Player(2).Alive);
  EXPECT_EQ(s.Start(2).Owner, 0);
  EXPECT_EQ(s.Start(2).Balls, 0);
  s.Press(2);
  EXPECT_EQ(s.Player(2).ControlType, 0);
  EXPECT_FALSE(s.Player(2).IsComputer);
  EXPECT_EQ(s.Start(2).Balls, s.Start(2).Capacity - 1);
  // Six computer types, one click to off and one back to human make 8 presses.
  EXPECT_EQ(s.sound.count(Snd_MenuPress), 8);
}

TEST(SetupScreenRules, SwitchingOffStopsAtTwoPlayers) {
  SetupScreen s;
  // Two of the four players go out here, which leaves the minimum of two.
  s.Press(1, 3);
  s.Press(2, 3);
  EXPECT_EQ(AliveSlotCount(s.state), 2);
  s.Press(3, 3);
  EXPECT_TRUE(s.Player(3).Alive) << "the right button does nothing with two players left";
  // Six clicks reach type 6. The seventh would switch the slot off, but with two players left it
  // goes straight to 0.
  for (int i = 0; i < 7; ++i) s.Press(3); // left-cycle slot 3 round to "off"
  EXPECT_TRUE(s.Player(3).Alive) << "the left button keeps it as a human";
  EXPECT_EQ(s.Player(3).ControlType, 0);
  s.Press(5); // an off slot comes back as a human
  EXPECT_EQ(s.Player(5).ControlType, 0);
}

TEST(SetupScreenRules, BoardButtonsWrapAndBuiltInLoadsTheDonut) {
  SetupScreen s;
  s.Press(ButtonPreviousBoard);
  // Stepping back from board 0 wraps to the last one, 4, and stepping forward from there returns
  // to 0.
  EXPECT_EQ(s.state.SelectedBoard, 4);
  EXPECT_EQ(s.state.BoardName, "CONNECTION");
  s.Press(ButtonNextBoard);
  EXPECT_EQ(s.state.SelectedBoard, 0);
  s.Press(ButtonBuiltIn);
  EXPECT_EQ(s.state.BoardName, "DONUT");
  s.Press(ButtonExit);
  EXPECT_TRUE(s.state.LeaveLoop);
}

TEST(SetupScreenRules, TeamMarkRightClickClearsTheTeam) {
  SetupScreen s;
  s.state.Players[4].Team = 3;
  // The offset from ButtonFirstTeam is the player number minus one, so + 3 is player 4.
  s.Press(ButtonFirstTeam + 3, 3);
  EXPECT_EQ(s.Player(4).Team, 0);
}

TEST(SetupScreenRules, TeamMarkLeftClickCyclesTheTeamOfAPlayerInTheGame) {
  SetupScreen s;
  // Team 0 means no team and comes after 3, so the fifth click gives team 1 again.
  for (const int32_t team : {1, 2, 3, 0, 1}) {
    s.Press(ButtonFirstTeam + 1);
    EXPECT_EQ(s.Player(2).Team, team);
  }
  ASSERT_FALSE(s.Player(5).Alive) << "the fifth slot sits out on this board";
  s.Press(ButtonFirstTeam + 4);
  EXPECT_EQ(s.Player(5).Team, 0) << "no team for a player who does not take part";
}

TEST(SetupScreenRules, BeginStartsTheFlyIn) {
  SetupScreen s;
  // Type 6 does not last into the game: starting it replaces the type with one from 1 to 5, which
  // the two range checks below test.
  s.state.Players[2].ControlType = 6;
  s.state.Players[2].IsComputer = true;
  s.Press(ButtonBegin);
  EXPECT_EQ(s.state.GameMode, ModeBoardIntro);
  EXPECT_EQ(s.state.TurnFlags, TurnFlag::TurnEndWait | TurnFlag::ViewFollow);
  EXPECT_EQ(s.state.Round, 1);
  EXPECT_GE(s.Player(2).ControlType, 1);
  EXPECT_LE(s.Player(2).ControlType, 5);
  // A computer player's view moves faster than a human's: 0.1 against 0.075 for player 1.
  EXPECT_FLOAT_EQ(s.Player(2).ViewLerp, 0.1f);
  EXPECT_FLOAT_EQ(s.Player(1).ViewLerp, 0.075f);
  EXPECT_GT(s.state.FlyingCount, 0);
  // The counter must agree with the cells marked as flying in, so they are counted again one by
  // one.
  int flying = 0;
  for (int i = 1; i <= kCellCount; ++i) flying += s.state.Cells[i].FlyingIn ? 1 : 0;
  EXPECT_EQ(flying, s.state.FlyingCount);
  EXPECT_EQ(s.sound.count(Snd_PlayerChange), 1);
  EXPECT_EQ(s.sound.musicStarts, 1);
}

} // namespace
