#pragma once
#include <cstdint>
#include <memory>

#include "platform/common/wave_file.h"

namespace platform {

// Volumes are hundredths of a decibel: 0 is full volume, -10000 is silence.
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kVolumeMin = -10000;

// Play(0) plays once from the current position, Play(1) loops.
enum class PlayMode { Once = 0, Looping = 1 };

// GetStatus() bit for a buffer that is playing.
inline constexpr int kStatusPlaying = 1;

struct SoundOutput;
struct SharedWave;

// A static sound buffer shaped like a DirectSound secondary buffer. Whether
// it plays and where its cursor stands are computed from the program clock
// and the buffer's length, never asked of the sound card, so the rules that
// poll "is it still playing" behave the same in a replay and with no sound
// card. OpenAL only makes the sound heard.
//
// A default-constructed buffer is empty: it accepts every call, never plays.
class SoundBuffer {
public:
  SoundBuffer();
  ~SoundBuffer();
  SoundBuffer(SoundBuffer&&) noexcept;
  SoundBuffer& operator=(SoundBuffer&&) noexcept;
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  bool loaded() const;

  // Starts playing from the current position. A buffer that is already
  // playing keeps its position and only takes the new mode.
  void Play(PlayMode mode);
  // Stops and keeps the position, so Play continues from there.
  void Stop();
  // Moves the cursor to a byte offset (rounded down to a whole frame,
  // clamped to the length); a playing buffer keeps playing from there.
  void SetCurrentPosition(uint32_t byteOffset);
  uint32_t GetCurrentPosition() const;
  // kStatusPlaying while playing, 0 otherwise. A buffer played once stops by
  // itself when its length has passed, and its cursor returns to the start.
  int GetStatus() const;
  bool playing() const { return GetStatus() & kStatusPlaying; }

  // Clamped to kVolumeMin..kVolumeMax.
  void SetVolume(int32_t hundredthsOfDecibel);
  int32_t GetVolume() const { return m_volume; }

  uint32_t lengthBytes() const;
  double lengthMilliseconds() const;

private:
  friend class SoundDevice;
  SoundBuffer(std::shared_ptr<SoundOutput> output, std::shared_ptr<const SharedWave> wave);

  // The cursor in frames at `now`, wrapped for a looping buffer.
  double cursorFramesAt(double now) const;
  // Folds a finished one-shot play into the stopped state.
  void settle() const;
  void applyOutputPlay();

  std::shared_ptr<SoundOutput> m_output;
  std::shared_ptr<const SharedWave> m_wave;
  uint32_t m_source = 0;  // OpenAL source name; 0 when silent
  int32_t m_volume = kVolumeMax;
  // Play state: while playing, the cursor is m_startFrames plus the frames
  // that the clock has moved since m_startMs.
  mutable bool m_playing = false;
  PlayMode m_mode = PlayMode::Once;
  mutable double m_startFrames = 0.0;
  double m_startMs = 0.0;
};

// Converts hundredths of a decibel to a linear gain (-10000 gives exactly 0).
float gainFromHundredthsOfDecibel(int32_t hundredthsOfDecibel);

} // namespace platform
