/*
 * Checks that game options survive the trip to text and back, that a missing file yields defaults,
 * and that bad fields are repaired on reading. The text holds six fields, each ended by a tab:
 * brightness, difficulty, sound volume, sound switch, music volume and music switch. The
 * brightness ramp built from the first option is tested as well.
 */
#include "nibbla/world/options_file.h"

#include <gtest/gtest.h>

#include "tests/nibbla/world/record_fixture.h"

namespace nibbla {
namespace {

// Compares through the written text, so a field that optionsText left out would go unnoticed here;
// the exact string in the first test guards against that.
bool sameOptions(const GameOptions& a, const GameOptions& b) {
  return optionsText(a) == optionsText(b);
}

TEST(OptionsFile, TextOfTheOptions) {
  GameOptions options;
  options.brightness = 100;
  options.difficulty = 3;
  options.soundVolume = 50;
  options.soundOn = false;
  options.musicVolume = 75;
  options.musicOn = true;
  EXPECT_EQ(optionsText(options), "100\t3\t50\t0\t75\t1\t");
  EXPECT_TRUE(sameOptions(parseOptionsText(optionsText(options)), options));
}

TEST(OptionsFile, DefaultsWithoutAFile) {
  RecordFixture f("options_missing");
  const GameOptions options = loadOptions(f.folder / "options.dat", f.records);
  EXPECT_TRUE(options.soundOn);
  EXPECT_TRUE(options.musicOn);
  EXPECT_EQ(options.soundVolume, 100);
  EXPECT_EQ(options.musicVolume, 100);
  EXPECT_EQ(options.brightness, 255);
  EXPECT_EQ(options.difficulty, 1);
  EXPECT_EQ(f.messageLines(), 0);
}

TEST(OptionsFile, SaveThenLoad) {
  RecordFixture f("options_round_trip");
  GameOptions options;
  options.brightness = 180;
  options.difficulty = 2;
  options.musicOn = false;
  std::string error;
  ASSERT_TRUE(saveOptions(f.folder / "nibbla" / "options.dat", options, f.records, error)) << error;
  EXPECT_TRUE(sameOptions(loadOptions(f.folder / "nibbla" / "options.dat", f.records), options));
}

TEST(OptionsFile, FieldsOutOfRangeAreBroughtBack) {
  struct Case {
    const char* text;
    const char* options; // as written back
  };
  // Numbers are limited to 100..255 for brightness, 1..3 for difficulty and 50..100 for the
  // volumes. A switch other than 0 or 1 becomes 1, its default.
  const Case cases[] = {
      {"", "255\t1\t100\t1\t100\t1\t"},
      {"180\t2\t", "180\t2\t100\t1\t100\t1\t"},          // missing fields keep their defaults
      {"\t\t60\t\t\t0\t", "255\t1\t60\t1\t100\t0\t"},      // so do empty ones
      {"99\t0\t49\t2\t101\t-1\t", "100\t1\t50\t1\t100\t1\t"}, // below, and odd switches
      {"256\t4\t1000\t1\t-5\t0\t", "255\t3\t100\t1\t50\t0\t"},
      {"99999999999999\tx\t", "255\t1\t100\t1\t100\t1\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(optionsText(parseOptionsText(c.text)), c.options);
  }
}

TEST(OptionsFile, BrightnessRamp) {
  EXPECT_TRUE(brightnessRamp(255).isIdentity()); // white stays white, no correction pass
  EXPECT_EQ(brightnessRamp(254).green[1], 254);
  // Below full brightness an entry is its index times the brightness: 255 * 100 = 25500 and 128 *
  // 100 = 12800.
  const auto dark = brightnessRamp(100);
  EXPECT_EQ(dark.blue[255], 25500);
  EXPECT_EQ(dark.red[128], 12800);
  EXPECT_EQ(brightnessRamp(100 + 256), dark); // only the low byte counts
}

} // namespace
} // namespace nibbla
