#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

struct _fluid_hashtable_t; // FluidSynth's handle types, kept out of this header
struct _fluid_synth_t;
struct _fluid_player_t;

namespace nibbla {

// Where the General MIDI voices come from: the Debian package
// timgm6mb-soundfont, which the game's package depends on.
inline const std::filesystem::path kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One FluidSynth synthesizer with its SoundFont and a MIDI file player,
// rendered on demand into 16-bit stereo PCM. The player runs on the
// rendered samples (not on a timer), so a song advances exactly as fast as
// it is rendered: in real time when fed to the speakers, faster offline.
// Not thread-safe: one thread renders and controls it.
class FluidSynthesizer {
public:
  static constexpr int kSampleRate = 44100;

  // Loads `soundFont`. When it cannot be loaded, says so once on stderr and
  // renders silence; songs still play through in time.
  explicit FluidSynthesizer(const std::filesystem::path& soundFont);
  ~FluidSynthesizer();
  FluidSynthesizer(const FluidSynthesizer&) = delete;
  FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;

  bool hasSoundFont() const { return m_soundFontId >= 0; }

  // Plays `midiFile` from its start, replacing the song before. False, and
  // no song, when the bytes are not a Standard MIDI File.
  bool start(std::span<const std::byte> midiFile);
  // Drops the song and silences every voice at once.
  void stop();
  // A song was started and its player has not finished.
  bool songPlaying() const;

  // Output gain, 0 (silent) .. 1 (the level the songs are mixed for).
  void setGain(float gain);
  // Renders `frames` interleaved stereo frames into `out` (2 x frames samples).
  void render(std::span<int16_t> out);

private:
  struct SettingsDeleter { void operator()(_fluid_hashtable_t* settings) const; };
  struct SynthDeleter { void operator()(_fluid_synth_t* synth) const; };
  struct PlayerDeleter { void operator()(_fluid_player_t* player) const; };

  std::unique_ptr<_fluid_hashtable_t, SettingsDeleter> m_settings;
  std::unique_ptr<_fluid_synth_t, SynthDeleter> m_synth;
  std::unique_ptr<_fluid_player_t, PlayerDeleter> m_player;
  int m_soundFontId = -1;
};

} // namespace nibbla
