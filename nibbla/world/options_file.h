#pragma once
// The options file: six decimal fields, each ended by a TAB, in the order
// brightness, difficulty, sound volume, sound on, music volume, music on,
// inside the record envelope.
#include <filesystem>
#include <string>
#include <string_view>

#include "nibbla/world/record_file.h"
#include "nibbla/world/world_context.h"
#include "platform/nibbla/device_types.h"

namespace nibbla {

std::string optionsText(const GameOptions& options);
// Options from a text: an empty or missing field keeps its default. Values
// outside what the options screen can set are brought back into range:
// brightness, difficulty and the volumes are clamped to their ranges, a
// switch that is neither 0 nor 1 is on.
GameOptions parseOptionsText(std::string_view text);

// The defaults when the file is missing or empty. A damaged file (wrong
// checksum, another key, cut short) gives the defaults too and is reported
// once; it stays on disk until the options are saved again.
GameOptions loadOptions(const std::filesystem::path& path, RecordFile& records);
bool saveOptions(const std::filesystem::path& path, const GameOptions& options, RecordFile& records,
                 std::string& error);

// The display's gamma ramp for a brightness: entry i = i * (value & 0xFF)
// in all three channels, so 100 darkens to 100/255; 255 is the identity.
nibbla_platform::GammaRamp brightnessRamp(int value);

} // namespace nibbla
