#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform {

class AudioDevice;

// 16-bit PCM (stereo unless asked for mono) streamed to an OpenAL source in
// fixed chunks, by one
// thread at a time (the producer's). With no audio device it is a sink
// that takes chunks at the pace they would play, so a producer that renders
// as the stream asks keeps real time either way.
class AudioStream {
public:
  static constexpr size_t kChunkFrames = 1024;
  // Chunks queued ahead: about 140 ms at 44.1 kHz, enough to ride out a
  // producer that wakes every 20 ms on a busy machine.
  static constexpr size_t kChunkCount = 6;

  using SteadyClock = std::chrono::steady_clock;
  // Where the silent sink reads the time; a test steps its own instead of waiting.
  using TimeSource = std::function<SteadyClock::time_point()>;

  AudioStream(const AudioDevice& audio, int sampleRate, int channels = 2, TimeSource now = SteadyClock::now);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  bool audible() const { return m_source != 0; }
  // How many chunks the stream takes now.
  size_t freeChunks();
  // Queues one chunk of kChunkFrames interleaved frames and keeps the
  // output running.
  void queueChunk(std::span<const int16_t> frames);
  // Holds the output where it is; resume continues from there.
  void pause();
  void resume();
  // Drops everything queued.
  void clear();
  // The stream's own loudness, on top of the listener's; 1 is unchanged.
  void setGain(float gain);

private:
  // Without a device: lets the frames that would have played since the
  // last look drain away.
  void drainSilently();

  int m_sampleRate;
  int m_format;
  uint32_t m_source = 0;
  std::vector<uint32_t> m_freeBuffers;
  std::vector<uint32_t> m_allBuffers;
  bool m_paused = false;
  // Without a device: frames queued that have not yet "played".
  double m_silentPending = 0.0;
  TimeSource m_now;
  SteadyClock::time_point m_silentMark;
};

} // namespace platform
