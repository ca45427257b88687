/*
 * Checks how the text of a lights file turns into an ambient colour and a list of lights. The
 * expected values come from initLight with the same type and position, so the tests hold whatever
 * defaults it sets. Number fields of 9999 keep those defaults and other numbers replace them,
 * apart from alpha and falloff.
 */
#include "nibbla/world/lights_file.h"

#include <gtest/gtest.h>

#include "nibbla/engine/lighting_setup.h"
#include "nibbla/world/level_files.h"

namespace nibbla {
namespace {

using nibbla_platform::ColorValue;
using nibbla_platform::Light;

// One light in the file's layout; `values` replaces the numbers after the type.
std::string lightText(int type, const std::string& values) { return "Type " + std::to_string(type) + " " + values + "\n"; }

// Position holds real numbers even here, since they are passed to initLight to build the expected
// light.
const std::string kAllKept = "Diffuse 9999 9999 9999 9999 Specular 9999 9999 9999 9999 Ambient 9999 9999 9999 9999 "
                             "Position 10 200 30 Direction 9999 5 5 Range 9999 Falloff 9999 "
                             "Att0 9999 Att1 9999 Att2 9999 Theta 9999 Phi 9999";
// The fourth number of each colour and the Falloff of 7 differ from 9999 so that a parser which
// wrongly applied them would be noticed.
const std::string kAllSet = "Diffuse 0.5 0.25 0.125 0.9 Specular 0.1 0.2 0.3 0.4 Ambient 0.05 0.06 0.07 0.08 "
                            "Position -1 -2 -3 Direction 0 -1 0 Range 5000 Falloff 7 "
                            "Att0 1 Att1 0.01 Att2 0.001 Theta 0.5 Phi 1.0";

TEST(LightsFile, NinesKeepWhatInitLightSet) {
  // 4282664004 is above the signed 32-bit maximum of 2147483647, so the ambient has to be read as
  // unsigned.
  const SceneLights scene = parseLights("Ambient 4282664004\n" + lightText(1, kAllKept), "lights1.txt");
  EXPECT_EQ(scene.ambient, 4282664004u);
  ASSERT_EQ(scene.lights.size(), 1u);
  const Light expected = initLight(1, 10, 200, 30);
  const Light& light = scene.lights[0];
  EXPECT_EQ(light.type, 1u);
  EXPECT_EQ(light.diffuse, expected.diffuse);
  EXPECT_EQ(light.specular, expected.specular);
  EXPECT_EQ(light.ambient, expected.ambient);
  EXPECT_EQ(light.position, glm::vec3(10, 200, 30));
  EXPECT_EQ(light.direction, expected.direction); // x is 9999: all three are kept
  EXPECT_EQ(light.range, expected.range);
  EXPECT_EQ(light.attenuation1, expected.attenuation1);
  EXPECT_EQ(light.theta, expected.theta);
}

TEST(LightsFile, OtherValuesReplaceButAlphaAndFalloffAreUnused) {
  // The leading "A" shows that the first word need not be "Ambient".
  const SceneLights scene = parseLights("A 0 " + lightText(3, kAllSet) + lightText(2, kAllKept), "lights1.txt");
  ASSERT_EQ(scene.lights.size(), 2u);
  const Light expected = initLight(3, -1, -2, -3);
  const Light& light = scene.lights[0];
  EXPECT_EQ(light.diffuse, (ColorValue{0.5f, 0.25f, 0.125f, expected.diffuse.a}));
  EXPECT_EQ(light.specular, (ColorValue{0.1f, 0.2f, 0.3f, expected.specular.a}));
  EXPECT_EQ(light.ambient, (ColorValue{0.05f, 0.06f, 0.07f, expected.ambient.a}));
  EXPECT_EQ(light.direction, glm::vec3(0, -1, 0));
  EXPECT_EQ(light.range, 5000);
  EXPECT_EQ(light.falloff, expected.falloff);
  EXPECT_EQ(light.attenuation0, 1);
  EXPECT_EQ(light.attenuation1, 0.01f);
  EXPECT_EQ(light.attenuation2, 0.001f);
  EXPECT_EQ(light.theta, 0.5f);
  EXPECT_EQ(light.phi, 1.0f);
  // The second light is found only if reading the first one consumed exactly its own fields.
  EXPECT_EQ(scene.lights[1].type, 2u);
}

TEST(LightsFile, ATruncatedLightIsDropped) {
  const std::string whole = lightText(1, kAllSet);
  // The cut falls just after Direction, so the second light lacks Range and all that follows; it
  // vanishes without an error and the complete one stays.
  const SceneLights scene = parseLights("A 255 " + whole + whole.substr(0, whole.find("Range")), "lights1.txt");
  EXPECT_EQ(scene.lights.size(), 1u);
  // An ambient value with no lights after it is a valid file.
  EXPECT_EQ(parseLights("A 255", "lights1.txt").lights.size(), 0u);
}

TEST(LightsFile, DamagedTextThrowsNamingTheFile) {
  // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit value can hold. The last
  // text fails on the word "x", unlike a light that merely ends early.
  for (const char* text : {"", "Ambient", "Ambient -1", "Ambient 4294967296", "A 0 Type 1 Diffuse 1 x 1 1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(
        {
          try {
            parseLights(text, "lights1.txt");
          } catch (const LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("lights1.txt: ", 0), 0u) << e.what();
            // Passed on so that EXPECT_THROW still sees the exception after the message has been
            // checked.
            throw;
          }
        },
        LevelFileError);
  }
}

} // namespace
} // namespace nibbla
