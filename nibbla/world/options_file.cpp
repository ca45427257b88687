/*
 * Turns the game options into a line of numbers and back, and a brightness value into a gamma
 * ramp. Saving hands the text to the record file; loading reads it there, and only an undamaged
 * record reaches the parser, which brings each value into range. Writer and parser share nothing
 * but the field order, so both must change together.
 */
#include "nibbla/world/options_file.h"

#include <algorithm>

namespace nibbla {
namespace {

int readRanged(RecordFieldReader& fields, int fallback, int low, int high) {
  return std::clamp(fields.readInt(fallback), low, high);
}

// A value other than 0 and 1 gives the fallback, so 2 leaves the switch at its default.
bool readSwitch(RecordFieldReader& fields, bool fallback) {
  const int value = fields.readInt(fallback ? 1 : 0);
  return value == 0 ? false : value == 1 ? true : fallback;
}

} // namespace

std::string optionsText(const GameOptions& options) {
  std::string text;
  // The order must match the reads in parseOptionsText(), which go by position alone.
  for (const int value : {options.brightness, options.difficulty, options.soundVolume, options.soundOn ? 1 : 0,
                          options.musicVolume, options.musicOn ? 1 : 0}) {
    text += std::to_string(value);
    text += '\t';
  }
  return text;
}

GameOptions parseOptionsText(std::string_view text) {
  const GameOptions defaults;
  GameOptions options;
  RecordFieldReader fields(text);
  options.brightness = readRanged(fields, defaults.brightness, 100, 255);
  options.difficulty = readRanged(fields, defaults.difficulty, 1, 3);
  options.soundVolume = readRanged(fields, defaults.soundVolume, 50, 100);
  options.soundOn = readSwitch(fields, defaults.soundOn);
  options.musicVolume = readRanged(fields, defaults.musicVolume, 50, 100);
  options.musicOn = readSwitch(fields, defaults.musicOn);
  return options;
}

GameOptions loadOptions(const std::filesystem::path& path, RecordFile& records) {
  const RecordText file = records.read(path);
  if (!file.found) return {};
  if (!file.ok()) {
    records.reportDamage(path, file.problem, "using the default options until they are saved");
    return {};
  }
  // A good read clears the damage noted for this path.
  records.clearDamage(path);
  return parseOptionsText(file.text);
}

bool saveOptions(const std::filesystem::path& path, const GameOptions& options, RecordFile& records,
                 std::string& error) {
  return records.write(path, optionsText(options), error);
}

nibbla_platform::GammaRamp brightnessRamp(int value) {
  // Only the low byte counts: 356 acts like 100.
  const int scale = value & 0xFF;
  // Full brightness is the display's own output. i x 255 would dim white to
  // 254/255 and make the device correct every frame for nothing.
  if (scale == 255) return nibbla_platform::GammaRamp::identity();
  nibbla_platform::GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    // The largest product here is 255 * 254 = 64770, which fits 16 bits.
    const auto entry = static_cast<uint16_t>(i * scale);
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
  }
  return ramp;
}

} // namespace nibbla
