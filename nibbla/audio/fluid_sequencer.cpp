#include "nibbla/audio/fluid_sequencer.h"

#include <utility>

#include "platform/common/paths.h"

namespace nibbla {
namespace {

// How often the worker tops up the stream: well inside the stream's
// buffering, so a late wake-up does not make the music stutter.
constexpr std::chrono::milliseconds kServicePeriod{20};
// With nothing to render the worker only wakes for requests and its poll.
constexpr std::chrono::milliseconds kIdleWait{1000};

} // namespace

FluidSequencer::FluidSequencer(const platform::AudioDevice& audio, platform::AudioStream::TimeSource now)
    : m_stream(audio, FluidSynthesizer::kSampleRate, 2, std::move(now)), m_chunk(platform::AudioStream::kChunkFrames * 2) {}

bool FluidSequencer::open(const std::filesystem::path& path) {
  close();
  const auto bytes = platform::readFileBytes(path);
  if (!bytes) return false;
  if (!m_synth) {
    m_synth = std::make_unique<FluidSynthesizer>(kSoundFontPath);
    m_synth->setGain(m_gain);
  }
  if (!m_synth->start(*bytes)) return false;
  m_open = true;
  return true;
}

void FluidSequencer::close() {
  if (m_synth) m_synth->stop();
  m_stream.clear();
  m_stream.resume();
  m_open = false;
  m_paused = false;
}

void FluidSequencer::pause() {
  if (!m_open || m_paused) return;
  m_stream.pause();
  m_paused = true;
}

void FluidSequencer::resume() {
  if (!m_open || !m_paused) return;
  m_stream.resume();
  m_paused = false;
}

MusicSequencer::Mode FluidSequencer::mode() const {
  if (!m_open) return Mode::Closed;
  if (m_paused) return Mode::Paused;
  return m_synth->songPlaying() ? Mode::Playing : Mode::Stopped;
}

void FluidSequencer::setGain(float gain) {
  m_gain = gain;
  if (m_synth) m_synth->setGain(gain);
}

std::chrono::milliseconds FluidSequencer::service() {
  // A finished song keeps rendering a little longer, so the reverb dies
  // away instead of being cut.
  if (!m_open || m_paused) return kIdleWait;
  for (size_t free = m_stream.freeChunks(); free > 0; --free) {
    m_synth->render(m_chunk);
    m_stream.queueChunk(m_chunk);
  }
  return kServicePeriod;
}

} // namespace nibbla
