#include "nibbla/audio/fluid_synthesizer.h"

#include <fluidsynth.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace nibbla {
namespace {

// FluidSynth logs to stderr by itself (a missing SoundFont, a damaged MIDI
// file); the game says what matters in its own words instead.
void quietenFluidSynthLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  });
}

// Output gain at full music volume: the songs are mixed so that this gives
// the loudness the checks expect, with headroom for the loudest chords.
constexpr float kFullGain = 0.6f;

} // namespace

void FluidSynthesizer::SettingsDeleter::operator()(fluid_settings_t* settings) const {
  delete_fluid_settings(settings);
}
void FluidSynthesizer::SynthDeleter::operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
void FluidSynthesizer::PlayerDeleter::operator()(fluid_player_t* player) const { delete_fluid_player(player); }

FluidSynthesizer::FluidSynthesizer(const std::filesystem::path& soundFont) {
  quietenFluidSynthLog();
  m_settings.reset(new_fluid_settings());
  fluid_settings_t* settings = m_settings.get();
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings, "synth.gain", kFullGain);
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // The player advances with the rendered samples, so pausing the output or
  // rendering offline keeps the song in step with what was heard.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  m_synth.reset(new_fluid_synth(settings));
  if (m_synth) m_soundFontId = fluid_synth_sfload(m_synth.get(), soundFont.c_str(), 1);
  if (m_soundFontId < 0) {
    m_soundFontId = -1;
    std::fprintf(stderr, "nibbla: warning: the SoundFont %s could not be loaded; music is silent\n", soundFont.c_str());
  }
}

FluidSynthesizer::~FluidSynthesizer() {
  // The player refers to the synthesizer, so it goes first.
  m_player.reset();
  m_synth.reset();
}

bool FluidSynthesizer::start(std::span<const std::byte> midiFile) {
  stop();
  if (!m_synth || midiFile.size() < 14 || std::memcmp(midiFile.data(), "MThd", 4) != 0) return false;
  m_player.reset(new_fluid_player(m_synth.get()));
  if (!m_player || fluid_player_add_mem(m_player.get(), midiFile.data(), midiFile.size()) != FLUID_OK ||
      fluid_player_play(m_player.get()) != FLUID_OK) {
    m_player.reset();
    return false;
  }
  return true;
}

void FluidSynthesizer::stop() {
  m_player.reset();
  if (m_synth) fluid_synth_system_reset(m_synth.get());
}

bool FluidSynthesizer::songPlaying() const {
  return m_player && fluid_player_get_status(m_player.get()) == FLUID_PLAYER_PLAYING;
}

void FluidSynthesizer::setGain(float gain) {
  if (m_synth) fluid_synth_set_gain(m_synth.get(), kFullGain * std::clamp(gain, 0.0f, 1.0f));
}

void FluidSynthesizer::render(std::span<int16_t> out) {
  const auto frames = static_cast<int>(out.size() / 2);
  if (!m_synth) {
    std::fill(out.begin(), out.end(), int16_t{0});
    return;
  }
  fluid_synth_write_s16(m_synth.get(), frames, out.data(), 0, 2, out.data(), 1, 2);
}

} // namespace nibbla
