#include "nibbla/audio/game_music.h"

#include "nibbla/audio/fluid_sequencer.h"

namespace nibbla {
namespace {

// The game registers its one song under this number.
constexpr int kGameSong = 1;

} // namespace

int musicVolume(int musicVolumeOption) { return musicVolumeOption * 640 - 32000; }

GameMusic::GameMusic(const platform::AudioDevice& audio, uint64_t seed)
    : GameMusic([&audio] { return std::make_unique<FluidSequencer>(audio); }, seed) {}

GameMusic::GameMusic(MusicPlayer::SequencerFactory makeSequencer, uint64_t seed, MusicPlayer::Timing timing)
    : m_player(std::move(makeSequencer), seed, timing) {}

void GameMusic::start(const std::filesystem::path& path, int musicVolumeOption) {
  // The new song must be the only song 1, or playSong would find the song of
  // an earlier level and the music would never follow the level. Removing
  // first and adding after keeps the current song when the new file is
  // missing: addSong refuses it and nothing more happens.
  if (!isReadableFile(path)) return;
  m_player.removeSong(kGameSong);
  if (!m_player.addSong(kGameSong, path)) return;
  m_player.playSong(kGameSong);
  m_player.setVolume(musicVolume(musicVolumeOption));
}

void GameMusic::stop() {
  m_player.stopSong();
  m_player.removeSong(kGameSong);
}

void GameMusic::setVolumeOption(int musicVolumeOption) { m_player.setVolume(musicVolume(musicVolumeOption)); }

} // namespace nibbla
