#pragma once
#include <string>

#include "song_style.h"

namespace music {

struct ComposedSong {
  std::string midiFile;  // Standard MIDI File bytes
  double seconds = 0.0;  // from the first beat to the end of the last bar
};

// Writes the song a style describes. Deterministic: the same style gives the
// same bytes. Throws std::invalid_argument for a style whose form runs
// outside one to three minutes.
ComposedSong composeSong(const SongStyle& style);

} // namespace music
