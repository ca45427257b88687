/*
 * Feeds a looping wave file to the sound card in chunks from two threads: the caller's, which
 * opens, starts and stops it, and one worker that tops the stream up about every 20 ms. Both
 * refill through fill(), which expects m_mutex to be held. The public methods lock that mutex
 * themselves and it is not recursive, so code already holding it must not call them.
 */
#include "vorla/io/music_stream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/common/audio_device.h"

namespace vorla {
namespace {

// Well inside the stream's buffering, so a late wake-up does not make the
// music stutter.
constexpr std::chrono::milliseconds kServicePeriod{20};

} // namespace

MusicStream::MusicStream(const platform::AudioDevice& audio) : m_audio(audio) {}

MusicStream::~MusicStream() {
  {
    // Setting the flag under the mutex keeps the worker from missing it between testing m_quit and
    // going to sleep. The lock must end before join(), as the worker needs the mutex to return
    // from its wait.
    const std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void MusicStream::open(const std::filesystem::path& path) {
  const std::lock_guard lock(m_mutex);
  m_playing = false;
  m_stream.reset();
  m_reader.reset();
  auto reader = std::make_unique<platform::WaveFileReader>(path);
  const platform::WaveLayout& layout = reader->layout();
  if (m_audio.available()) {
    m_stream = std::make_unique<platform::AudioStream>(m_audio, static_cast<int>(layout.sampleRate),
                                                       layout.channels);
    m_stream->setGain(platform::gainFromHundredthsOfDecibel(m_volume));
    m_chunk.resize(platform::AudioStream::kChunkFrames * layout.channels);
    if (!m_worker.joinable()) m_worker = std::thread([this] { serviceLoop(); });
  }
  m_reader = std::move(reader);
}

void MusicStream::playFromStart() {
  const std::lock_guard lock(m_mutex);
  if (!m_reader) return;
  m_reader->rewind();
  m_playing = true;
  if (!m_stream) return;
  m_stream->clear();
  fill(); // heard at once, not at the worker's next turn
}

void MusicStream::stop() {
  const std::lock_guard lock(m_mutex);
  m_playing = false;
  if (m_stream) m_stream->clear();
}

bool MusicStream::loaded() const {
  const std::lock_guard lock(m_mutex);
  return m_reader != nullptr;
}

bool MusicStream::playing() const {
  const std::lock_guard lock(m_mutex);
  return m_playing;
}

double MusicStream::lengthMilliseconds() const {
  const std::lock_guard lock(m_mutex);
  if (!m_reader) return 0.0;
  return m_reader->layout().frames() * 1000.0 / m_reader->layout().sampleRate;
}

void MusicStream::setVolume(int32_t hundredthsOfDecibel) {
  const std::lock_guard lock(m_mutex);
  m_volume = std::clamp(hundredthsOfDecibel, platform::kVolumeMin, platform::kVolumeMax);
  if (m_stream) m_stream->setGain(platform::gainFromHundredthsOfDecibel(m_volume));
}

int32_t MusicStream::volume() const {
  const std::lock_guard lock(m_mutex);
  return m_volume;
}

void MusicStream::fill() {
  if (!m_playing || !m_stream || !m_reader) return;
  try {
    for (size_t free = m_stream->freeChunks(); free > 0; --free) {
      // The loop's end runs straight on into its start within one chunk.
      size_t filled = 0;
      // With 1000 samples left and a chunk of 4096, the first read gives 1000, the next gives 0
      // and rewinds, and reading resumes at offset 1000.
      while (filled < m_chunk.size()) {
        const size_t got = m_reader->read(std::span(m_chunk).subspan(filled));
        if (got == 0) m_reader->rewind();
        filled += got;
      }
      m_stream->queueChunk(m_chunk);
    }
  } catch (const platform::WaveError& e) {
    // The file changed under a game in progress: the music stops, the game goes on.
    std::fprintf(stderr, "vorla: warning: %s; music is off\n", e.what());
    // Later fill() calls now return at once, so the warning is not repeated every 20 ms. Catching
    // here also matters because an exception leaving the worker thread would end the program.
    m_playing = false;
    m_stream->clear();
  }
}

void MusicStream::serviceLoop() {
  std::unique_lock lock(m_mutex);
  while (!m_quit) {
    fill();
    // Waiting releases the mutex, which gives the public methods their turn.
    m_wake.wait_for(lock, kServicePeriod, [this] { return m_quit; });
  }
}

} // namespace vorla
