#pragma once
#include <memory>
#include <vector>

#include "nibbla/audio/fluid_synthesizer.h"
#include "nibbla/audio/music_sequencer.h"
#include "platform/common/audio_stream.h"

namespace platform {
class AudioDevice;
}

namespace nibbla {

// The game's sequencer: FluidSynth rendered on the music worker into an
// OpenAL stream. Without an audio device the stream takes the samples at
// playing speed and drops them, so songs still end on time and the worker
// moves on to the next one. The SoundFont loads with the first song, so
// making the sequencer costs the caller nothing.
class FluidSequencer final : public MusicSequencer {
public:
  // `audio` must outlive the sequencer. `now` is the silent stream's clock.
  explicit FluidSequencer(const platform::AudioDevice& audio,
                          platform::AudioStream::TimeSource now = platform::AudioStream::SteadyClock::now);

  bool open(const std::filesystem::path& path) override;
  void close() override;
  void pause() override;
  void resume() override;
  Mode mode() const override;
  void setGain(float gain) override;
  std::chrono::milliseconds service() override;

private:
  platform::AudioStream m_stream;
  std::unique_ptr<FluidSynthesizer> m_synth;
  std::vector<int16_t> m_chunk;
  float m_gain = 1.0f;
  bool m_open = false;
  bool m_paused = false;
};

} // namespace nibbla
