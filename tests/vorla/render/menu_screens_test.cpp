// The set-up screen's hover glow, player rows and the intro, driven through
// the whole drawing stack. Tell-tale pictures (a magenta icon sheet, a white
// ball) make what was drawn readable from the pixels.
#include <memory>

#include "tests/vorla/render/render_fixture.h"
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/render/frame.h"

namespace {

using vorla::ButtonFirstSlot;

class MenuScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    scene.state.GameMode = vorla::ModeSetup;
    vorla::Pictures& pictures = scene.drawing.layer.pictures;
    pictures.CompHuman = std::make_shared<vorla::Surface>(vorla::SolidImage(55, 30, 255, 0, 255), true);
    pictures.BallTexture = std::make_shared<vorla::Surface>(vorla::SolidImage(32, 32, 255, 255, 255), true);
  }

  // The centre of a player's slot button.
  void PointAtSlot(int player) {
    const vorla::SetupButton& b = scene.state.Buttons[static_cast<size_t>(ButtonFirstSlot + player - 1)];
    scene.Pointer(b.X + 110, b.Y + 20);
  }
  // Frames until the pointer's button is the hovered one (the rules read
  // the pointer the frame after it moved).
  void FramesUntilHovered(int button) {
    for (int i = 0; i < 5 && scene.state.HoverButton != button; ++i) scene.Frame();
    ASSERT_EQ(scene.state.HoverButton, button);
  }
  // Draws a frame without moving the clock on, so two renders share the backdrop.
  platform::Image Render() {
    scene.window->beginFrame();
    vorla::BeginFrame(scene.drawing.layer);
    vorla::RunPhaseFrame(scene.ctx, scene.drawing);
    return scene.window->readBackBuffer();
  }
  const vorla::SetupButton& Slot(int player) const {
    return scene.state.Buttons[static_cast<size_t>(ButtonFirstSlot + player - 1)];
  }

  vorla_test::SceneFixture scene;
};

bool IsMagenta(const uint8_t* p) { return p[0] > 200 && p[1] < 40 && p[2] > 200; }
bool IsGreen(const uint8_t* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; }

// Pixels of the slot button's face left of the colour swatch (where the
// kind text and icon go) that pass `test`.
template <typename Test>
int CountInSlot(const platform::Image& image, const vorla::SetupButton& slot, Test test) {
  int count = 0;
  for (int y = slot.Y; y < slot.Y + 40; ++y)
    for (int x = slot.X; x < slot.X + 170; ++x) count += test(image.at(x, y)) ? 1 : 0;
  return count;
}

TEST_F(MenuScreensTest, MovingToAnotherSlotRestartsTheGlowStayingKeepsItSwinging) {
  // Only the glow's animation state is checked, which steps the same in
  // undrawn frames: the frames after the pointer lands run undrawn.
  PointAtSlot(2);
  FramesUntilHovered(2);
  // Let the glow climb past its first frames.
  for (int i = 0; i < 60 && scene.drawing.menus.SlotGlowState().Frame < 3; ++i) scene.SkipFrame();
  ASSERT_GE(scene.drawing.menus.SlotGlowState().Frame, 3);

  PointAtSlot(3);
  FramesUntilHovered(3);
  EXPECT_LE(scene.drawing.menus.SlotGlowState().Frame, 1);
  EXPECT_EQ(scene.drawing.menus.SlotGlowState().Direction, 1);
  // The restarted glow shows its first frame once its delay has run.
  for (int i = 0; i < 7 && scene.drawing.menus.SlotGlowState().Frame == 0; ++i) scene.SkipFrame();
  EXPECT_EQ(scene.drawing.menus.SlotGlowState().Frame, 1);

  // Staying: 1, 2, 3, 4, 3, 2, 1, 2 ... never back to nothing.
  bool reachedTop = false, cameBack = false;
  for (int i = 0; i < 90; ++i) {
    scene.SkipFrame();
    const uint8_t frame = scene.drawing.menus.SlotGlowState().Frame;
    ASSERT_GE(frame, 1) << "after " << i << " frames";
    if (frame == 4) reachedTop = true;
    if (reachedTop && frame == 2) cameBack = true;
  }
  EXPECT_TRUE(reachedTop);
  EXPECT_TRUE(cameBack);
}

TEST_F(MenuScreensTest, PlayerNotTakingPartShowsNoKindAndAFaintSwatchNoStartCellNoSwatch) {
  vorla::GameState& s = scene.state;
  vorla::JoinSlot(s, 3, 0);
  vorla::JoinSlot(s, 4, 0);
  PointAtSlot(4);
  FramesUntilHovered(4);
  const platform::Image human = Render();
  EXPECT_GT(CountInSlot(human, Slot(4), IsMagenta), 100) << "human icon";
  EXPECT_GT(CountInSlot(human, Slot(4), IsGreen), 20) << "\"Human\" in green while hovered";
  const vorla::SetupButton& swatch3 = Slot(3);
  vorla::ExpectPixel(human, swatch3.X + 175 + 16, swatch3.Y + 2 + 16, 0, 0, 255); // opaque blue

  vorla::SwitchSlotOff(s, 4);
  vorla::SwitchSlotOff(s, 3);
  const platform::Image off = Render();
  EXPECT_EQ(CountInSlot(off, Slot(4), IsMagenta), 0);
  EXPECT_EQ(CountInSlot(off, Slot(4), IsGreen), 0);

  const int startCell = s.StartCells[3];
  s.StartCells[3] = 0;
  const platform::Image noStart = Render();
  s.StartCells[3] = startCell;
  // Faint: a tenth of the blue added to what lies below; no start cell: nothing added.
  const int x = s.LayoutOffsetX + 726 + 16, y = s.LayoutOffsetY + 32 + 60 * 2 + 16;
  const int faintBlue = off.at(x, y)[2] - noStart.at(x, y)[2];
  EXPECT_GE(faintBlue, 15);
  EXPECT_LE(faintBlue, 35);
  EXPECT_EQ(off.at(x, y)[0], noStart.at(x, y)[0]);
}

TEST_F(MenuScreensTest, ComputerLevelNameAndIconBlinkOffWhileTheClickSoundPlays) {
  vorla::JoinSlot(scene.state, 2, 1);
  PointAtSlot(2);
  FramesUntilHovered(2);
  const platform::Image shown = Render();
  EXPECT_GT(CountInSlot(shown, Slot(2), IsMagenta), 100) << "computer icon";
  EXPECT_GT(CountInSlot(shown, Slot(2), IsGreen), 20) << "\"Normal\" in green while hovered";

  scene.sound.stillPlaying = {vorla::Snd_MenuPress};
  const platform::Image blinking = Render();
  EXPECT_EQ(CountInSlot(blinking, Slot(2), IsMagenta), 0);
  EXPECT_EQ(CountInSlot(blinking, Slot(2), IsGreen), 0);
}

class MenuIntroTest : public ::testing::Test {
protected:
  void SetUp() override {
    scene.state.GameMode = vorla::ModeIntro;
    scene.drawing.layer.OnTitleScreen = true;
    scene.Pointer(700, 500);
  }
  // Undrawn frames: what these tests check (the flash's quads, the mode,
  // the sounds) steps the same way, and drawing is what costs the time.
  int FramesWhile(bool (*running)(const vorla_test::SceneFixture&), int limit) {
    int frames = 0;
    while (frames < limit && running(scene)) scene.SkipFrame(), ++frames;
    return frames;
  }
  vorla_test::SceneFixture scene;
};

TEST_F(MenuIntroTest, TitleLandsWithTheBangThenTheFlashFadesIntoTheSetupScreen) {
  const int flight = FramesWhile([](const vorla_test::SceneFixture& f) { return f.drawing.menus.TitleSprite().Active; }, 1000);
  EXPECT_GT(flight, 100);
  EXPECT_EQ(scene.sound.count(vorla::Snd_Boom), 1);
  EXPECT_TRUE(scene.state.FadeInPending);
  const vorla::Quad& flash = scene.drawing.layer.quads.FlashQuad;
  EXPECT_FLOAT_EQ(flash[1].rhw, 0.3f);
  EXPECT_EQ(flash[2].color >> 24, 127u);
  EXPECT_EQ(scene.state.GameMode, vorla::ModeIntro);

  const int fade = FramesWhile([](const vorla_test::SceneFixture& f) { return !f.state.LeaveLoop; }, 1000);
  EXPECT_GT(fade, 50);
  EXPECT_LT(fade, 200);
  EXPECT_EQ(scene.state.GameMode, vorla::ModeSetup);
  EXPECT_TRUE(scene.state.FadeInPending) << "the set-up screen fades in";
  EXPECT_FLOAT_EQ(flash[1].rhw, 0.2f);
  EXPECT_FLOAT_EQ(flash[2].rhw, 0.2f);
  EXPECT_EQ(scene.sound.count(vorla::Snd_Boom), 1);
}

TEST_F(MenuIntroTest, ALeftClickSkipsToTheSetupScreen) {
  FramesWhile([](const vorla_test::SceneFixture& f) { return f.drawing.menus.TitleSprite().Active; }, 1000);
  scene.Skip(20);
  ASSERT_FALSE(scene.state.LeaveLoop);
  // Clicked over a player slot while the flash fades: the click only ends the intro.
  const vorla::SetupButton& slot = scene.state.Buttons[ButtonFirstSlot];
  scene.Pointer(slot.X + 100, slot.Y + 20, true);
  scene.Frames(2);
  EXPECT_TRUE(scene.state.LeaveLoop);
  EXPECT_EQ(scene.state.GameMode, vorla::ModeSetup);
  EXPECT_TRUE(scene.state.FadeInPending);
  EXPECT_EQ(scene.drawing.layer.quads.FadeQuad[0].color >> 24, 255u) << "the fade starts from the full veil";
  scene.Pointer(slot.X + 100, slot.Y + 20, false);
  scene.Frames(3);
  EXPECT_EQ(scene.sound.count(vorla::Snd_MenuPress), 0);
}

bool Drawn(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return p[0] + p[1] + p[2] > 0;
}

TEST_F(MenuScreensTest, BoardPreviewShiftsEachColumnHalfACellDown) {
  vorla::GameState& s = scene.state;
  for (int i = 1; i <= vorla::kCellCount; ++i) s.Cells[i].Exists = false;
  struct Case {
    int column, row;
  } cells[] = {{1, 1}, {3, 2}, {15, 15}};
  for (const Case& c : cells) s.Cells[vorla::CellIndex(c.column, c.row)].Exists = true;
  scene.drawing.menus.BuildMiniMap();
  const platform::Image& preview = scene.drawing.layer.pictures.MiniMap->pixels();
  for (const Case& c : cells) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    const int left = (c.column - 1) * 9, top = (c.column + 2 * c.row - 3) * 5;
    EXPECT_TRUE(Drawn(preview, left + 6, top + 6));
  }
  EXPECT_FALSE(Drawn(preview, 6, 26)) << "column 1, row 3 does not exist";
  EXPECT_FALSE(Drawn(preview, 9 + 6, 5 + 6)) << "column 2, row 1 does not exist";
}

} // namespace
