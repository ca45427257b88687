/*
 * Tests the life of effect sprites and of the groups built from them, first as pure simulation and
 * then as pixels. The Effects fixture uses a device that draws nothing, so its tests can step
 * sprites, explosions and birth effects at 60 Hz and check times and counts. The EffectsOnScreen
 * tests use a real device in a headless window and read the picture back. Explosions and flares
 * also need a repeating tick, which the caller derives from a Countdown and passes to each update.
 */
#include "nibbla/engine/effect_sprite.h"

#include <gtest/gtest.h>

#include "nibbla/engine/effect_recipes.h"
#include "platform/nibbla/math_helpers.h"
#include "tests/support/headless_gl.h"

namespace nibbla {
namespace {

using namespace nibbla_platform;

constexpr float kFrame = 1.0f / 60.0f;

// Members are initialised in the order they are declared, so the context must stay below the
// cache, device and random source it is built from. The fixed seed repeats the same random
// sequence in each test.
struct Effects : ::testing::Test {
  Device device{false};
  TextureCache effects{500, "textures", {std::string(GAMES_DATA_DIR) + "/nibbla", {}}};
  platform::Random random{7};
  EffectContext context{effects, device, random};
};

// Seconds of 60 Hz frames until the sprite dies (or `limit`).
float lifetime(EffectSprite& sprite, float limit = 30.0f) {
  float t = 0;
  // The limit ends the loop for a sprite that never dies; the caller then sees a time of about the
  // limit instead of a hang.
  while (sprite.alive && t < limit) {
    sprite.update(kFrame);
    t += kFrame;
  }
  return t;
}

TEST_F(Effects, SpritesDieWhenRepeatsOrAlphaRunOut) {
  struct Case {
    const char* name;
    int frames;
    float frameSeconds;
    int repeats;
    float alphaChange;
    float expected;
  };
  // The expected times are worked out by hand: 13 frames of 0.2 s last 2.6 s, and twice 4 frames
  // of 0.1 s last 0.8 s. In the alpha cases the fade ends the sprite: 255 lost at 51 a second
  // takes 5 s, and at 255 a second 1 s, well before the 10 s frame is over.
  const Case cases[] = {
      {"ThirteenFramesOnce", 13, 0.2f, 1, 0, 2.6f},
      {"EndlessUntilAlphaIsGone", 4, 0.02f, EffectSprite::kEndless, -51, 5.0f},
      {"AlphaFallsInOneSecond", 1, 10.0f, 1, -255, 1.0f},
      {"TwoRepeatsOfFourFrames", 4, 0.1f, 2, 0, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectSpriteRecord r;
    r.baseName = "smoka";
    r.frameCount = c.frames;
    r.frameDuration = c.frameSeconds;
    r.repeats = c.repeats;
    r.colourChange = {0, 0, 0, c.alphaChange};
    EffectSprite sprite;
    sprite.create(r, effects, device);
    // A frame advances on the first update past its duration: up to one
    // update late per frame shown.
    EXPECT_NEAR(lifetime(sprite), c.expected, c.frames * c.repeats * kFrame * (c.repeats == EffectSprite::kEndless ? 0 : 1) + 2 * kFrame);
  }
}

TEST_F(Effects, ShrinkingStopsAtAHundredth) {
  EffectSpriteRecord r;
  r.baseName = "carflr10";
  r.width = r.height = 80;
  // One frame of 10 s outlasts the 3 s simulated below, so the sprite cannot die of age during the
  // test.
  r.frameDuration = 10;
  EffectSprite sprite;
  sprite.create(r, effects, device);
  sprite.setGrowth(-60, -60);
  // Shrinking by 60 a second, a size of 80 would reach zero after 1.33 s and stand at -100 after
  // these 180 updates. The floor of 0.01 keeps it positive.
  for (int i = 0; i < 180; ++i) sprite.update(kFrame);
  EXPECT_TRUE(sprite.alive);
  EXPECT_EQ(sprite.width, 0.01f);
  EXPECT_EQ(sprite.height, 0.01f);
}

TEST_F(Effects, FramesAreNamedAndLoadedOnce) {
  EffectSpriteRecord r;
  r.baseName = "smoka";
  r.frameCount = 13;
  EffectSprite a, b;
  a.create(r, effects, device);
  // The second sprite asks for the same 13 names, so the cache count must stay at 13 rather than
  // grow to 26.
  b.create(r, effects, device);
  EXPECT_EQ(a.frameNames.front(), "smoka0.jpg");
  EXPECT_EQ(a.frameNames.back(), "smoka12.jpg");
  EXPECT_EQ(effects.count(), 13u);
  EXPECT_LT(effects.slotOf("smoka12.jpg"), effects.count()); // listed; a null device reads no picture
  // A sequence puts the frame number between base name and extension, as in smoka12.jpg; a single
  // frame gets no number, so this becomes sled1.tga.
  r.baseName = "sled1";
  r.extension = "tga";
  r.frameCount = 1;
  a.create(r, effects, device);
  EXPECT_EQ(a.frameNames, std::vector<std::string>{"sled1.tga"});
  EXPECT_EQ(a.textureKind, 1);
}

TEST_F(Effects, ExplosionDebrisLandsAndLeavesMarks) {
  auto group = spawnExplosion({700, 0, 700}, context);
  EXPECT_EQ(group->debris.size(), 20u);
  EXPECT_EQ(group->sprites.size(), 20u);
  SpriteList marks;
  Countdown tick;
  tick.start(0.075f, 10000);
  float t = 0;
  while (group->live && t < 10) {
    // The remaining time falls with each update except when the countdown restarts, so a rise
    // marks a tick. With a period of 0.075 s and steps of 1/60 s, four steps leave about 0.008 s
    // and the fifth restarts it, giving a tick on every fifth update.
    const float before = tick.remaining;
    tick.update(kFrame);
    updateExplosion(*group, kFrame, tick.remaining > before, marks, context);
    t += kFrame;
  }
  EXPECT_TRUE(group->debris.empty());
  // One mark for each of the 20 pieces of debris counted at the start.
  EXPECT_EQ(marks.size(), 20u); // all inside the maze
  EXPECT_FALSE(group->live);
  EXPECT_LT(t, 5.0f);
  for (const auto& mark : marks) EXPECT_EQ(mark->frame.position.y, -40.0f);
}

TEST_F(Effects, BirthGlowAndItsGroup) {
  SpriteList births;
  auto group = spawnBirthEffect({140, 0, 140}, births, context);
  ASSERT_EQ(births.size(), 1u);
  EXPECT_TRUE(group->birthFlag);
  // 4 frames of 0.02 s, 50 times: 4 s nominally, but at 60 Hz each frame
  // shows for two updates.
  EXPECT_NEAR(lifetime(*births.front()), 200 * 2 * kFrame, kFrame);
  // The hidden puff keeps the group for 13 frames of 0.2 s, flares or not.
  Countdown tick;
  tick.start(0.075f, 10000);
  float t = 0;
  size_t mostFlares = 0;
  while (group->live && t < 20) {
    const float before = tick.remaining;
    tick.update(kFrame);
    updateFlares(*group, kFrame, tick.remaining > before, context);
    // Flares come and go while the group lives, so the highest count is kept; the count after the
    // loop would say nothing about them.
    mostFlares = std::max(mostFlares, group->sprites.size());
    t += kFrame;
  }
  EXPECT_GT(mostFlares, 1u);
  EXPECT_GT(t, 2.6f);
}

TEST(EffectsOnScreen, ExplosionReadsAsFireAndSmoke) {
  auto window = test_support::openHeadlessWindow(640, 480);
  Device device(true);
  device.setBackBufferSize(640, 480);
  window->beginFrame();
  device.setTarget(window->viewport());
  TextureCache effects(500, "textures", {std::string(GAMES_DATA_DIR) + "/nibbla", {}});
  platform::Random random(3);
  EffectContext context{effects, device, random};

  MovingFrame camera;
  camera.position = {700, 60, 550};
  camera.turnToward(camera.forward, {700, 0, 700});
  device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF101020);
  device.setTransform(TransformType::View, matrixLookAtLH(camera.position, camera.position + camera.forward, camera.up));
  device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
  EffectGroup blast;
  blast.add(flashRecord({700, 0, 700}, "fx1_", 9, 60), effects, device);
  for (int i = 0; i < 2; ++i) blast.update(0.07f);
  auto debris = spawnExplosion({700, 0, 700}, context);
  SpriteList marks;
  // Twenty updates cover a third of a second. Passing true on every fifth one gives the same tick
  // rate as the 0.075 s countdown in the tests above, without needing a timer.
  for (int i = 0; i < 20; ++i) updateExplosion(*debris, kFrame, i % 5 == 0, marks, context);
  blast.draw(camera, device, effects);
  debris->draw(camera, device, effects);
  device.present();
  const platform::Image image = window->readBackBuffer();
  test_support::saveScreenshot(image, "effects_explosion");
  EXPECT_GT(image.at(320, 240)[0], 200); // a hot core
  int orange = 0;
  // Strong red with little blue counts as orange; the grey of smoke and the dark blue background
  // fail one of the two conditions.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) orange += image.at(x, y)[0] > 200 && image.at(x, y)[2] < 100;
  EXPECT_GT(orange, 1000);
}

TEST(EffectsOnScreen, CopiesInOneCallMatchSingleBillboards) {
  auto window = test_support::openHeadlessWindow(320, 240);
  Device device(true);
  device.setBackBufferSize(320, 240);
  TextureCache effects(500, "textures", {std::string(GAMES_DATA_DIR) + "/nibbla", {}});
  MovingFrame camera;
  camera.position = {0, 400, -300};
  camera.turnToward(camera.forward, {0, 0, 200});
  EffectSpriteRecord record;
  record.width = record.height = 30;
  record.baseName = "fire_ball";
  record.extension = "tga";
  record.depth = true;
  EffectSprite sprite;
  sprite.create(record, effects, device);
  const glm::vec3 places[] = {{-150, 0, 100}, {0, -20, 200}, {120, 10, 50}, {60, 0, 300}};

  // Draws the same four billboards in one of two ways. Separately, the sprite is moved to each
  // place and drawn there; together, the triangles for all places are collected first and sent in
  // a single call. Both passes set the target, clear it and set the transforms again, so neither
  // depends on what the other left behind.
  const auto draw = [&](bool together) {
    window->beginFrame();
    device.setTarget(window->viewport());
    device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF101020);
    device.setTransform(TransformType::View,
                        matrixLookAtLH(camera.position, camera.position + camera.forward, camera.up));
    device.setTransform(TransformType::Projection, matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 5000.0f));
    std::vector<EffectSprite::Vertex> triangles;
    for (const glm::vec3& place : places) {
      if (together) {
        sprite.appendFacing(place, camera, triangles);
      } else {
        sprite.frame.position = place;
        sprite.drawFacing(camera, device, effects);
      }
    }
    if (together) sprite.drawTriangles(triangles, device, effects);
    device.present();
    return window->readBackBuffer();
  };
  const platform::Image single = draw(false), together = draw(true);
  test_support::saveScreenshot(together, "effects_copies_in_one_call");
  int lit = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      lit += single.at(x, y)[0] > 100;
      // Each colour channel may differ by 2 of 255 for rounding. The assertion ends the test at
      // the first larger difference instead of reporting thousands of pixels.
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(single.at(x, y)[c], together.at(x, y)[c], 2) << x << ", " << y;
    }
  // Two empty pictures would also match, so enough bright pixels must be present for the
  // comparison to mean anything.
  EXPECT_GT(lit, 400) << "the four billboards show";
}

} // namespace
} // namespace nibbla
