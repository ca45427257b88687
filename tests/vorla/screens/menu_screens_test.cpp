// Screenshots of the intro, the set-up screen at both sizes, its fade and
// the key help, each with a check that the screen really shows it.
#include "tests/vorla/screens/scene_fixture.h"
#include "vorla/render/frame.h"

namespace {

using vorla_test::SceneFixture;

int Brightness(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return p[0] + p[1] + p[2];
}

// Mean brightness of a rectangle, sampled every other pixel.
double MeanBrightness(const platform::Image& image, int left, int top, int width, int height) {
  double sum = 0;
  int count = 0;
  for (int y = top; y < top + height; y += 2)
    for (int x = left; x < left + width; x += 2) sum += Brightness(image, x, y), ++count;
  return count ? sum / count : 0;
}

void StartIntro(SceneFixture& scene) {
  scene.state.GameMode = vorla::ModeIntro;
  scene.drawing.layer.OnTitleScreen = true;
  scene.Pointer(700, 550);
}

TEST(MenuScreens, IntroMidFlight) {
  SceneFixture scene;
  StartIntro(scene);
  scene.Skip(60);
  ASSERT_TRUE(scene.drawing.menus.TitleSprite().Active);
  const platform::Image image = scene.Shot("intro_midflight");
  // The trail crosses the middle band of the screen, left of its resting place.
  EXPECT_GT(MeanBrightness(image, 0, 250, 400, 100), MeanBrightness(image, 0, 0, 400, 100));
}

TEST(MenuScreens, IntroFlash) {
  SceneFixture scene;
  StartIntro(scene);
  ASSERT_TRUE(scene.SkipUntil([&] { return !scene.drawing.menus.TitleSprite().Active; }, 1000));
  scene.Skip(12);
  const platform::Image image = scene.Shot("intro_flash");
  // A white streak between the top-right and bottom-left corners.
  EXPECT_GT(Brightness(image, 700, 75), Brightness(image, 100, 75) + 60);
  EXPECT_GT(Brightness(image, 100, 525), Brightness(image, 700, 525) + 60);
}

struct HoverCase {
  int width;
  int board;  // built-in board 0..4
  int button; // the button under the pointer
  const char* shot;
};

TEST(MenuScreens, SetupScreenWithAHoveredButton) {
  const HoverCase cases[] = {
      {800, 0, 2, "setup_800_hover"},
      {1024, 0, 2, "setup_1024_hover"},
      {800, 2, vorla::ButtonBegin, "setup_800_begin_hover"},
      {1024, 4, vorla::ButtonExit, "setup_1024_exit_hover"},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(c.shot);
    SceneFixture scene(c.width);
    if (c.board != scene.state.SelectedBoard) {
      scene.state.SelectedBoard = c.board;
      vorla::LoadBoard(scene.ctx);
    }
    vorla::JoinSlot(scene.state, 2, 1);
    vorla::JoinSlot(scene.state, 3, 3);
    scene.state.Players[1].Team = 1;
    scene.state.Players[2].Team = 1;
    const vorla::SetupButton& b = scene.state.Buttons[static_cast<size_t>(c.button)];
    scene.Pointer(b.HitBox.left + (b.HitBox.right - b.HitBox.left) * 3 / 4, b.HitBox.top + (b.HitBox.bottom - b.HitBox.top) * 2 / 3);
    scene.Skip(20);
    ASSERT_EQ(scene.state.HoverButton, c.button);
    const platform::Image image = scene.Shot(c.shot);
    // The glow brightens the margin just outside the button.
    scene.Pointer(5, 5);
    scene.Frames(2);
    const platform::Image still = scene.window->readBackBuffer();
    EXPECT_GT(MeanBrightness(image, b.X - 8, b.Y, 6, 30), MeanBrightness(still, b.X - 8, b.Y, 6, 30) + 5);
  }
}

TEST(MenuScreens, SetupHelp) {
  SceneFixture scene;
  scene.Pointer(700, 580);
  scene.state.HelpKeyDown = true;
  scene.Frames(2);
  const platform::Image with = scene.Shot("setup_help");
  scene.state.HelpKeyDown = false;
  const platform::Image without = scene.Shot("setup_help_off");
  EXPECT_NE(MeanBrightness(with, 300, 360, 190, 190), MeanBrightness(without, 300, 360, 190, 190));
}

// Draws a frame as the program does without moving the clock on, so two
// renders see the same backdrop.
platform::Image RenderNow(SceneFixture& scene) {
  scene.window->beginFrame();
  vorla::BeginFrame(scene.drawing.layer);
  vorla::RunPhaseFrame(scene.ctx, scene.drawing);
  return scene.window->readBackBuffer();
}

TEST(MenuScreens, PlayHelp) {
  SceneFixture scene;
  scene.Pointer(700, 580);
  scene.StartGame();
  ASSERT_EQ(scene.state.GameMode, vorla::ModePlaying);
  scene.state.HelpKeyDown = true;
  scene.Frames(2);
  scene.Shot("play_help");
  const platform::Image with = RenderNow(scene);
  scene.state.HelpKeyDown = false;
  const platform::Image without = RenderNow(scene);
  // The margin of the shade left of the picture keeps a quarter of its light.
  int light = 0;
  for (int y = 100; y < 300; y += 20) {
    SCOPED_TRACE(y);
    light += Brightness(without, 28, y);
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(with.at(28, y)[channel], without.at(28, y)[channel] / 4, 2);
  }
  EXPECT_GT(light, 10 * 40) << "something to darken";
}

TEST(MenuScreens, SetupFadesIn) {
  SceneFixture scene;
  scene.Pointer(700, 580);
  scene.Frames(2);
  const platform::Image clear = scene.Shot("setup_faded_in");
  scene.state.FadeInPending = true;
  scene.Skip(6);
  const platform::Image fading = scene.Shot("setup_fade");
  EXPECT_TRUE(scene.state.FadeInPending);
  // The veil lifts the dark parts of the screen towards its tint.
  EXPECT_GT(MeanBrightness(fading, 300, 400, 200, 150), MeanBrightness(clear, 300, 400, 200, 150) + 20);
  scene.Skip(80);
  EXPECT_FALSE(scene.state.FadeInPending);
}

} // namespace
