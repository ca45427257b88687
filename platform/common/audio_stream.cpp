/*
 * Streams PCM through a fixed pool of buffers that move between a free list and the source's
 * queue: freeChunks takes back played buffers, queueChunk fills one and queues it. Without a
 * source, a count of pending frames drains by the clock instead. Producers call freeChunks first,
 * since queueChunk drops its chunk when the free list is empty.
 */
#include "platform/common/audio_stream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/common/audio_device.h"

namespace platform {

AudioStream::AudioStream(const AudioDevice& audio, int sampleRate, int channels, TimeSource now)
    : m_sampleRate(sampleRate), m_format(channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16),
      m_now(std::move(now)), m_silentMark(m_now()) {
  // An early return leaves m_source at 0, which selects the silent sink in the other methods.
  if (!audio.available()) return;
  // Clears any older error, so the checks below see only their own calls.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;
  ALuint buffers[kChunkCount] = {};
  alGenBuffers(kChunkCount, buffers);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  m_source = source;
  m_allBuffers.assign(buffers, buffers + kChunkCount);
  m_freeBuffers = m_allBuffers;
}

AudioStream::~AudioStream() {
  if (!m_source) return;
  alSourceStop(m_source);
  // Detaching comes first because OpenAL refuses to delete buffers still attached to a source.
  alSourcei(m_source, AL_BUFFER, 0);
  alDeleteSources(1, &m_source);
  alDeleteBuffers(static_cast<ALsizei>(m_allBuffers.size()), m_allBuffers.data());
}

void AudioStream::drainSilently() {
  const auto now = m_now();
  if (!m_paused) {
    // At 44100 Hz, 20 ms drain 882 frames. The mark moves on even while paused, so paused time is
    // not counted later.
    const double frames = std::chrono::duration<double>(now - m_silentMark).count() * m_sampleRate;
    m_silentPending = std::max(0.0, m_silentPending - frames);
  }
  m_silentMark = now;
}

size_t AudioStream::freeChunks() {
  if (!m_source) {
    drainSilently();
    // A partly played chunk still takes a place: 1500 pending frames round up to 2 chunks, leaving
    // 4 free.
    const auto queued = static_cast<size_t>(std::ceil(m_silentPending / kChunkFrames));
    return kChunkCount - std::min(queued, kChunkCount);
  }
  ALint processed = 0;
  alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(m_source, 1, &buffer);
    m_freeBuffers.push_back(buffer);
  }
  return m_freeBuffers.size();
}

void AudioStream::queueChunk(std::span<const int16_t> frames) {
  if (!m_source) {
    drainSilently();
    m_silentPending = std::min<double>(m_silentPending + kChunkFrames, kChunkCount * kChunkFrames);
    return;
  }
  if (m_freeBuffers.empty()) return;
  const ALuint buffer = m_freeBuffers.back();
  m_freeBuffers.pop_back();
  alBufferData(buffer, m_format, frames.data(), static_cast<ALsizei>(frames.size_bytes()), m_sampleRate);
  alSourceQueueBuffers(m_source, 1, &buffer);
  // A source that ran dry stops by itself; start it again.
  ALint state = 0;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  if (!m_paused && state != AL_PLAYING) alSourcePlay(m_source);
}

void AudioStream::pause() {
  if (m_paused) return;
  if (m_source) alSourcePause(m_source);
  else drainSilently();
  // Set after the drain above, which would otherwise skip the time played up to now.
  m_paused = true;
}

void AudioStream::resume() {
  if (!m_paused) return;
  m_paused = false;
  if (m_source) alSourcePlay(m_source);
  else m_silentMark = m_now();
}

void AudioStream::clear() {
  if (!m_source) {
    m_silentPending = 0.0;
    m_silentMark = m_now();
    return;
  }
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, 0);
  // Stopping and detaching released the whole queue, played or not, so the full pool is free
  // again.
  m_freeBuffers = m_allBuffers;
}

void AudioStream::setGain(float gain) {
  if (m_source) alSourcef(m_source, AL_GAIN, gain);
}

} // namespace platform
