/*
 * Passes the rules' sound calls on to the shared SoundMod. Effect names and copy numbers are
 * range-checked first, so a bad one is ignored or reported as not playing. The music and volume
 * calls go to the free functions, with the clock and generator supplied here.
 */
#include "vorla/io/sound_mod_port.h"

namespace vorla {
namespace {

bool ValidCopy(int copy) { return copy >= 1 && copy <= kMissilePoolSize; }

} // namespace

platform::SoundBuffer* SoundModPort::Buffer(SoundName name) const {
  // This also refuses kMissileSound, which SoundMod::Buffer would accept; missiles are reached by
  // copy number instead.
  if (name < 0 || name >= SoundNameCount) return nullptr;
  return &m_sounds.Buffer(name);
}

void SoundModPort::Play(SoundName name, bool looping) {
  if (auto* b = Buffer(name)) b->Play(looping ? platform::PlayMode::Looping : platform::PlayMode::Once);
}

void SoundModPort::Stop(SoundName name) {
  if (auto* b = Buffer(name)) b->Stop();
}

void SoundModPort::Rewind(SoundName name) {
  if (auto* b = Buffer(name)) b->SetCurrentPosition(0);
}

bool SoundModPort::IsPlaying(SoundName name) const {
  const auto* b = Buffer(name);
  return b && b->playing();
}

void SoundModPort::PlayMissile(int copy) {
  if (ValidCopy(copy)) m_sounds.MissilePool[static_cast<size_t>(copy)].Play(platform::PlayMode::Once);
}

bool SoundModPort::MissilePlaying(int copy) const {
  return ValidCopy(copy) && m_sounds.MissilePool[static_cast<size_t>(copy)].playing();
}

void SoundModPort::PlayMusic() {
  if (m_musicEnabled) {
    // The vorla:: prefix is needed, since the plain name would find this class's own PlayMusic,
    // which takes no arguments.
    vorla::PlayMusic(m_sounds, false, m_clock.ticks(), m_random);
    return;
  }
  // Pick the loop without loading it, so the generator moves exactly as in a
  // drawn run and a simulation replays it.
  PickMusicLoop(m_sounds.MusicLoopCount, false, m_clock.ticks(), m_random);
}
void SoundModPort::ToggleMusic() { vorla::ToggleMusic(m_sounds); }
void SoundModPort::ChangeVolume(int32_t step) { vorla::ChangeVolume(m_sounds, step); }

} // namespace vorla
