#pragma once
// A Standard MIDI File of one quarter-second note (middle C at 120 beats per
// minute), for tests that play a song through FluidSynth.
#include <string_view>

namespace nibbla::testing {

using namespace std::string_view_literals;
inline constexpr std::string_view kShortSong =
    "MThd\0\0\0\x06\0\0\0\x01\x01\xE0"                        // type 0, one track, 480 ticks a beat
    "MTrk\0\0\0\x0D\0\x90\x3C\x64\x81\x70\x80\x3C\x40\0\xFF\x2F\0"sv; // on, 240 ticks, off, end

} // namespace nibbla::testing
