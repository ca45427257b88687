/*
 * Plays shared wave data through OpenAL while computing play state from the clock alone.
 * SharedWave uploads the samples once, and each SoundBuffer attaches its own source to them. The
 * public calls first let settle() retire a finished one-shot, then read or rebase the pair
 * m_startFrames and m_startMs, and finally pass the change to the source if there is one. Without
 * a source the same arithmetic runs and nothing is heard.
 */
#include "platform/common/sound_buffer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/common/clock.h"
#include "platform/common/sound_local.h"

namespace platform {

// The divisor 2000 is 100 hundredths times the 20 of the amplitude formula, so -600 gives 10^-0.3,
// about 0.5. Values above kVolumeMax are capped to gain 1.
float gainFromHundredthsOfDecibel(int32_t hundredthsOfDecibel) {
  if (hundredthsOfDecibel <= kVolumeMin) return 0.0f;
  return static_cast<float>(std::pow(10.0, std::min(hundredthsOfDecibel, kVolumeMax) / 2000.0));
}

SharedWave::SharedWave(const WaveData& wave, bool audible)
    : channels(wave.channels), sampleRate(wave.sampleRate), frames(static_cast<uint32_t>(wave.frames())) {
  if (!audible) return;
  // Clears any earlier error, so the checks below report only these calls.
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  if (alGetError() != AL_NO_ERROR) return;
  alBufferData(name, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.samples.data(),
               static_cast<ALsizei>(wave.byteLength()), static_cast<ALsizei>(wave.sampleRate));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    return;
  }
  // Stored only after the upload succeeds; on failure alBuffer stays 0 and buffers using this wave
  // get no source.
  alBuffer = name;
}

SharedWave::~SharedWave() {
  if (alBuffer) alDeleteBuffers(1, &alBuffer);
}

SoundBuffer::SoundBuffer() = default;

SoundBuffer::SoundBuffer(std::shared_ptr<SoundOutput> output, std::shared_ptr<const SharedWave> wave)
    : m_output(std::move(output)), m_wave(std::move(wave)) {
  if (!m_output->audible || !m_wave->alBuffer) return;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;  // out of sources: this copy stays silent
  alSourcei(source, AL_BUFFER, static_cast<ALint>(m_wave->alBuffer));
  // Positions the source relative to the listener, so moving the listener does not shift the
  // sound.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  m_source = source;
}

SoundBuffer::~SoundBuffer() {
  // The source lets go of the shared OpenAL buffer before the buffer can go.
  if (m_source) alDeleteSources(1, &m_source);
}

SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept { *this = std::move(other); }

// The old source is deleted before m_wave is replaced, because OpenAL refuses to delete a buffer
// still attached to a source. The moved-from object ends up empty and stopped.
SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept {
  if (this == &other) return *this;
  if (m_source) alDeleteSources(1, &m_source);
  m_output = std::move(other.m_output);
  m_wave = std::move(other.m_wave);
  m_source = std::exchange(other.m_source, 0u);
  m_volume = other.m_volume;
  m_playing = other.m_playing;
  m_mode = other.m_mode;
  m_startFrames = other.m_startFrames;
  m_startMs = other.m_startMs;
  other.m_playing = false;
  return *this;
}

bool SoundBuffer::loaded() const { return m_wave != nullptr; }

// From frame 100, 500 ms at 22050 Hz gives 11125; in a 10000-frame wave that wraps to 1125 when
// looping and stops at 10000 when played once. While playing, m_wave must be set.
double SoundBuffer::cursorFramesAt(double now) const {
  if (!m_playing) return m_startFrames;
  const double frames = m_wave->frames;
  const double cursor = m_startFrames + std::max(0.0, now - m_startMs) * m_wave->sampleRate / 1000.0;
  if (m_mode == PlayMode::Looping) return std::fmod(cursor, frames);
  return std::min(cursor, frames);
}

void SoundBuffer::settle() const {
  if (!m_playing || m_mode != PlayMode::Once) return;
  if (cursorFramesAt(m_output->clock->milliseconds()) >= m_wave->frames) {
    m_playing = false;
    m_startFrames = 0.0;
  }
}

void SoundBuffer::applyOutputPlay() {
  if (!m_source) return;
  alSourcei(m_source, AL_LOOPING, m_mode == PlayMode::Looping ? AL_TRUE : AL_FALSE);
  alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(m_startFrames));
  alSourcePlay(m_source);
}

void SoundBuffer::Play(PlayMode mode) {
  if (!m_wave) return;
  settle();
  const double now = m_output->clock->milliseconds();
  if (m_playing) {
    if (mode == m_mode) return;
    // Rebases under the old mode before switching. Otherwise a loop that had already wrapped would
    // count its whole elapsed time as a one-shot and end at once.
    m_startFrames = cursorFramesAt(now);
    m_startMs = now;
    m_mode = mode;
    if (m_source) alSourcei(m_source, AL_LOOPING, mode == PlayMode::Looping ? AL_TRUE : AL_FALSE);
    return;
  }
  m_playing = true;
  m_mode = mode;
  m_startMs = now;
  applyOutputPlay();
}

void SoundBuffer::Stop() {
  if (!m_wave) return;
  settle();
  if (!m_playing) return;
  m_startFrames = cursorFramesAt(m_output->clock->milliseconds());
  m_playing = false;
  if (m_source) alSourceStop(m_source);
}

void SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
  if (!m_wave) return;
  settle();
  // The integer division drops a partial frame: byte 10 of a stereo wave becomes frame 2.
  m_startFrames = std::min<double>(byteOffset / (m_wave->channels * 2u), m_wave->frames);
  if (!m_playing) return;
  m_startMs = m_output->clock->milliseconds();
  if (m_source) alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(m_startFrames));
}

uint32_t SoundBuffer::GetCurrentPosition() const {
  if (!m_wave) return 0;
  settle();
  const double cursor = cursorFramesAt(m_output->clock->milliseconds());
  // Truncates to a whole frame before scaling, so the offset never falls inside a frame.
  return static_cast<uint32_t>(cursor) * m_wave->channels * 2u;
}

int SoundBuffer::GetStatus() const {
  if (!m_wave) return 0;
  settle();
  return m_playing ? kStatusPlaying : 0;
}

void SoundBuffer::SetVolume(int32_t hundredthsOfDecibel) {
  m_volume = std::clamp(hundredthsOfDecibel, kVolumeMin, kVolumeMax);
  if (m_source) alSourcef(m_source, AL_GAIN, gainFromHundredthsOfDecibel(m_volume));
}

uint32_t SoundBuffer::lengthBytes() const { return m_wave ? m_wave->frames * m_wave->channels * 2u : 0; }

double SoundBuffer::lengthMilliseconds() const {
  return m_wave ? m_wave->frames * 1000.0 / m_wave->sampleRate : 0.0;
}

} // namespace platform
