/*
 * Checks how a loaded model turns its settings into bytes and its animations into bone poses. The
 * fixture writes a tiny model to disk and loads it once for the suite, then creates a fresh model
 * from that shared file before each test. Pose tests pick a sequence, set the frame, controllers,
 * mouth or blends, call computePose and then read the bones or attachments in world space.
 * computePose must come after the settings, since the bones hold the result of the last pose.
 * Expected numbers derive from the tiny model's values, so a change there moves them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nibbla/engine/mdl_model.h"
#include "tests/nibbla/engine/mdl_test_model.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kPi = 3.14159265f;

// The tiny model, loaded the way the game loads models (with its group file).
class MdlModelTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    const auto folder = test_support::makeTempFolder("mdl_model");
    // Passing false leaves the textures in the main file, so no tinyT.mdl is written; the sequence
    // group file is written either way.
    mdl_test::writeTinyModel(folder, false);
    file = new nibbla::MdlFile(nibbla::loadMdlFile(folder, "tiny.mdl"));
  }
  static void TearDownTestSuite() { delete file; }
  void SetUp() override { model.create(*file, {0, 0, 0}); }

  // Owned by the suite: set before the first test and deleted after the last, so it outlives each
  // test's model. The tests share it and must not change it.
  static inline nibbla::MdlFile* file = nullptr;
  nibbla::MdlModel model;
};

struct Quantise {
  const char* name;
  float start, end;
  bool rotation;
  // The byte that stands for `end`: 255 for controllers and blends, 64 for the mouth.
  int steps;
  float value;
  int expectedByte;
};

TEST(MdlSetting, QuantisesIntoSteps) {
  // The byte is the position in the range times the steps, with the fraction cut off: 45 in
  // -90..90 gives 135 / 180 * 255 = 191.25, so 191. Rotations are first shifted by whole turns
  // (300 becomes -60, giving 42), and a reversed range negates the value. What still lies outside
  // is clamped to an end.
  const Quantise cases[] = {
      {"FullTurnWrapsAbove360", 0, 360, true, 255, 370, 7},
      {"FullTurnWrapsNegative", 0, 360, true, 255, -10, 247},
      {"HalfTurnInside", -90, 90, true, 255, 45, 191},
      {"HalfTurnShiftedDown", -90, 90, true, 255, 300, 42},
      {"HalfTurnClampsLow", -90, 90, true, 255, -1000, 0},
      {"ReversedRangeNegates", 90, -90, true, 255, 45, 191},
      {"TranslationNotWrapped", 0, 10, false, 255, 5, 127},
      {"TranslationClampsHigh", 0, 10, false, 255, 370, 255},
      {"ZeroWidthRange", 5, 5, false, 255, 9, 0},
      {"MouthHalfway", 0, 45, true, 64, 22.5f, 32},
      {"MouthClampsAt64", 0, 45, true, 64, 44.99f, 63},
      {"MouthFullyOpen", 0, 45, true, 64, 90, 64},
  };
  for (const Quantise& c : cases) {
    SCOPED_TRACE(c.name);
    // Receives the value the byte stands for, which may differ from the one asked for: 370 on a
    // full turn is stored as 7 and reads back as about 9.88.
    float represented = 0;
    const int byte = nibbla::quantiseMdlSetting(c.value, c.start, c.end, c.rotation, c.end > c.start + 359, c.steps,
                                                represented);
    EXPECT_EQ(byte, c.expectedByte);
    EXPECT_FLOAT_EQ(represented, c.start + (c.end - c.start) * float(c.expectedByte) / float(c.steps));
  }
}

TEST_F(MdlModelTest, ControllersMouthAndBlendsKeepTheirBytes) {
  // Controller 0 starts at -90 and spans 255 degrees, so one step is one degree and 45 becomes
  // byte 45 + 90 = 135 without rounding.
  EXPECT_FLOAT_EQ(model.setController(0, 45), 45);
  EXPECT_EQ(model.controllerByte(0), 135);
  model.setController(1, 370);
  EXPECT_EQ(model.controllerByte(1), 7);
  // An index without a controller hands the value back as it came.
  EXPECT_FLOAT_EQ(model.setController(3, 12), 12) << "no controller has index 3";
  model.setMouth(22.5f);
  EXPECT_EQ(model.mouthByte(), 32);
  model.setBlending(0, 90);
  EXPECT_EQ(model.blendingByte(0), 0) << "\"idle\" has no blend type: unchanged";
  ASSERT_TRUE(model.setSequence("blend"));
  model.setBlending(0, 0);
  // 0 is the middle of -90..90, but 127.5 is cut to 127, so the mix falls just short of half.
  EXPECT_EQ(model.blendingByte(0), 127);
  model.setBlending(0, 90);
  EXPECT_EQ(model.blendingByte(0), 255);
  model.update(0.01f);
  EXPECT_EQ(model.blendingByte(0), 127) << "update sets the blends back to 0";
}

struct Advance {
  const char* name;
  const char* sequence;
  float startFrame;
  float seconds;
  float expectedFrame;
  bool completed;
};

TEST_F(MdlModelTest, FrameAdvanceWrapsAndReportsLoops) {
  // A sequence wraps at its last frame number, not its frame count: "idle" has 10 frames and wraps
  // at 9, so 8.7 plus one frame is 9.7 and becomes 0.7. A step is capped at 0.1 seconds. "slide"
  // sets no rate of its own, and its row expects 30 frames a second: 0.2 + 0.01 * 30 = 0.5.
  const Advance cases[] = {
      {"WrapsPastTheLastFrame", "idle", 8.7f, 0.1f, 0.7f, true},
      {"LongStepCountsAsOneTenth", "idle", 0, 0.5f, 1.0f, false},
      {"LandsOnTheWrapPoint", "idle", 8.5f, 0.05f, 0.0f, true},
      {"OneFrameStaysAtZero", "blend", 0, 0.1f, 0.0f, false},
      {"SlowStepInside", "slide", 0.2f, 0.01f, 0.5f, false},
  };
  for (const Advance& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(model.setSequence(c.sequence));
    model.setFrame(c.startFrame);
    model.advanceFrame(c.seconds);
    EXPECT_NEAR(model.currentFrame(), c.expectedFrame, 1e-4f);
    // The cases share one model, so the false after the first row's true also shows that the flag
    // does not linger.
    EXPECT_EQ(model.loopCompleted, c.completed);
  }
}

TEST_F(MdlModelTest, UnknownSequenceChangesNothing) {
  ASSERT_TRUE(model.setSequence("slide"));
  model.setFrame(1.5f);
  // A failed lookup must leave both the sequence and the frame alone, so a caller may try a name
  // without losing its place.
  EXPECT_FALSE(model.setSequence("dance"));
  EXPECT_EQ(model.sequenceName(), "slide");
  EXPECT_FLOAT_EQ(model.currentFrame(), 1.5f);
}

// The world direction of the arm's own x axis, which includes the turns of the root and the frame
// as well as the arm's.
glm::vec3 armDirection(const nibbla::MdlModel& m) {
  return m.bones()[1].rotation * glm::vec3(1, 0, 0);
}

// The tolerance leaves room for angles stored in steps of 0.001 radians: a quarter turn is written
// as 1571 steps, slightly more than 1.5707963.
void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 2e-3f);
  EXPECT_NEAR(a.y, b.y, 2e-3f);
  EXPECT_NEAR(a.z, b.z, 2e-3f);
}

TEST_F(MdlModelTest, ModelFacesTheFrameRightAxisWithItsTopUp) {
  // Three different axes make a swap or a wrong sign show up. Model x goes to the frame's right,
  // model z to its up, and model y to the opposite of its forward, here {1, 0, 0}.
  model.frame.right = {0, 0, 1};
  model.frame.forward = {-1, 0, 0};
  model.frame.up = {0, 1, 0};
  model.setSequence("blend");
  model.computePose();
  expectNear(model.bones()[0].rotation * glm::vec3(1, 0, 0), {0, 0, 1});
  expectNear(model.bones()[0].rotation * glm::vec3(0, 0, 1), {0, 1, 0});
  expectNear(model.bones()[0].rotation * glm::vec3(0, 1, 0), {1, 0, 0});
}

TEST_F(MdlModelTest, RotationsInterpolateBetweenFrames) {
  model.setSequence("idle");
  model.setFrame(4.5f); // halfway from 40 to 50 degrees about y
  model.computePose();
  const float angle = 45 * kPi / 180;
  // Model y-rotation tips x toward -z; the frame maps model z to world y.
  expectNear(armDirection(model), {std::cos(angle), -std::sin(angle), 0});
}

// At frame 1.5 both x and y interpolate to 15. Motion type 1 drops x, and y stays world y; mapped
// through the frame like a rotation it would end up on z instead.
TEST_F(MdlModelTest, PositionsInterpolateAndMotionIsCancelled) {
  model.setSequence("slide");
  model.setFrame(1.5f);
  model.computePose();
  // x is cancelled; a root keeps its own position as it is.
  expectNear(model.bones()[0].origin, {0, 15, 0});
}

TEST_F(MdlModelTest, ControllersTurnTheirBones) {
  model.setSequence("blend");
  model.setController(0, 90); // root z-rotation
  model.computePose();
  expectNear(model.bones()[0].rotation * glm::vec3(1, 0, 0), {0, 0, -1}); // model x turns to model y
  // Puts the root back first, or its 90 degrees would also turn the arm measured below.
  model.setController(0, 0);
  model.setMouth(45);
  model.computePose();
  expectNear(armDirection(model), {std::cos(kPi / 4), -std::sin(kPi / 4), 0});
}

TEST_F(MdlModelTest, TwoBlendsMixBySlerp) {
  model.setSequence("blend");
  const struct {
    float value;
    // Setting 0 is stored as byte 127, so the expected turn is 90 * 127 / 255, about 44.8 degrees
    // and not 45. The gap is wider than expectNear allows.
    float expectedDegrees;
  } cases[] = {{-90, 0}, {90, 90}, {0, 90 * 127 / 255.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    model.setBlending(0, c.value);
    model.computePose();
    const float a = c.expectedDegrees * kPi / 180;
    expectNear(model.bones()[0].rotation * glm::vec3(1, 0, 0), {std::cos(a), 0, -std::sin(a)});
  }
}

TEST_F(MdlModelTest, FourBlendsMixInTwoSteps) {
  model.setSequence("four");
  const struct {
    // Setting 0 mixes blend 0 with 1 and blend 2 with 3; setting 1 then mixes the two results. The
    // arm rests at x = 10, so blends 0 to 3 give 10, 20, 30 and 40, and each corner picks out one
    // blend.
    float blend0, blend1, expectedX;
  } cases[] = {{0, 0, 10}, {90, 0, 20}, {0, 90, 30}, {90, 90, 40}};
  for (const auto& c : cases) {
    model.setBlending(0, c.blend0);
    model.setBlending(1, c.blend1);
    model.computePose();
    EXPECT_NEAR(model.bones()[1].origin.x, c.expectedX, 1e-3f);
  }
}

// Real models aim with a 3 x 3 grid of blends: posing mixes the grid's
// 2 x 2 corner by the two blending settings, and a count that forms no grid
// poses its first blend. Blend k puts the arm at x = 10 + 10 k.
TEST(MdlBlendCounts, GridsMixTheirCornerOtherCountsPoseTheFirstBlend) {
  nibbla::MdlData data = mdl_test::tinyModel();
  // Three forms no square grid, while 9 and 16 are 3 x 3 and 4 x 4.
  for (const auto& [label, count] : {std::pair{"three", 3}, {"grid", 9}, {"sixteen", 16}}) {
    nibbla::MdlSequence s;
    s.label = label;
    s.numBlends = count;
    s.blendType = {0x20, 0x20};
    s.blendEnd = {90, 90};
    for (int k = 0; k < count; ++k) {
      s.blends.push_back(mdl_test::still(2));
      s.blends[k].bones[1][nibbla::kMdlX] = {int16_t(10 * k)};
    }
    data.sequences.push_back(s);
  }
  // Going through the writer and the parser also checks that these blend counts survive the file
  // format.
  const nibbla::MdlFile file{"blends.mdl", nibbla::parseMdl(nibbla::writeMdl(data, false).main, "blends.mdl")};
  nibbla::MdlModel model;
  model.create(file, {0, 0, 0});
  // Setting 1 moves down one row of the grid, so its blend number depends on the width: blend 3 of
  // nine gives x = 40, blend 4 of sixteen gives x = 50. With both settings at their end the blends
  // are 4 and 5.
  const struct {
    const char* sequence;
    float blend0, blend1, expectedX;
  } cases[] = {{"three", 90, 90, 10}, {"grid", 0, 0, 10},    {"grid", 90, 0, 20},   {"grid", 0, 90, 40},
               {"grid", 90, 90, 50},  {"sixteen", 90, 0, 20}, {"sixteen", 0, 90, 50}, {"sixteen", 90, 90, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " " + std::to_string(c.blend0) + " " + std::to_string(c.blend1));
    ASSERT_TRUE(model.setSequence(c.sequence));
    model.setBlending(0, c.blend0);
    model.setBlending(1, c.blend1);
    model.computePose();
    EXPECT_NEAR(model.bones()[1].origin.x, c.expectedX, 1e-3f);
  }
}

TEST_F(MdlModelTest, SequenceFromGroupFileAnimates) {
  ASSERT_TRUE(model.setSequence("away"));
  model.computePose();
  // The arm's rest position 10 plus the 5 stored in group 1.
  EXPECT_NEAR(model.bones()[1].origin.x, 15, 1e-4f);
}

TEST_F(MdlModelTest, AttachmentsFollowTheirBone) {
  model.setSequence("blend");
  model.computePose();
  // The attachment lies 5 along the arm, which itself starts at 10.
  expectNear(model.attachments()[0], {15, 0, 0});
}

TEST_F(MdlModelTest, UpdateKeepsTheBoundsAndDrawOrigin) {
  model.frame.position = {70, 0, 140};
  model.offset = {0, 5, 0};
  model.update(0.02f);
  // The offset is subtracted from the frame's position, so 5 up moves the origin to -5. Whole
  // numbers this small are exact in a float, which allows the equality.
  EXPECT_EQ(model.drawOrigin(), glm::vec3(70, -5, 140));
}

} // namespace
