/*
 * Checks the state of a sound buffer over time: whether it plays, where its cursor is and how loud
 * it is set. No audio device is opened, so status and position follow from the virtual clock
 * alone. Each test moves that clock to chosen moments around the 100 ms length of the sound and
 * looks at the buffer there.
 */
#include "platform/common/sound_buffer.h"

#include <gtest/gtest.h>

#include "platform/common/audio_device.h"
#include "platform/common/clock.h"
#include "platform/common/sound_device.h"

namespace platform {
namespace {

// 4410 frames at 44100 Hz: exactly 100 ms, 17640 bytes of stereo.
WaveData tenthOfASecond() {
  WaveData wave;
  wave.channels = 2;
  wave.sampleRate = 44100;
  wave.samples.assign(4410 * 2, 1000);
  return wave;
}

// The members are built in the order they are declared: the device needs the clock and the audio
// device, and the buffer needs the device. Changing that order would use members before they
// exist.
class SoundBufferTest : public ::testing::Test {
protected:
  platform::Clock clock{platform::Clock::Mode::Virtual};
  platform::AudioDevice silent;  // never opened: no output, state only
  SoundDevice device{clock, silent};
  SoundBuffer buffer = device.CreateSoundBuffer(tenthOfASecond());

  // Sets an absolute time, not a step forward.
  void at(double ms) { clock.setMilliseconds(ms); }
};

TEST_F(SoundBufferTest, PlayedOnceStopsWhenItsLengthHasPassed) {
  EXPECT_DOUBLE_EQ(buffer.lengthMilliseconds(), 100.0);
  at(1000);
  buffer.Play(PlayMode::Once);
  struct Step {
    double ms;
    int status;
    uint32_t position;
  };
  // Positions are bytes, at 4 per stereo frame, and part frames are dropped: 99 ms is 4365.9
  // frames, so the cursor stands at 4365 * 4.
  const Step steps[] = {{1000, kStatusPlaying, 0},
                        {1050, kStatusPlaying, 2205 * 4},
                        {1099, kStatusPlaying, 4365 * 4},
                        {1100, 0, 0},  // done: the cursor is back at the start
                        {5000, 0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    at(s.ms);
    EXPECT_EQ(buffer.GetStatus(), s.status);
    EXPECT_EQ(buffer.GetCurrentPosition(), s.position);
  }
  buffer.Play(PlayMode::Once);  // a finished sound plays again from the start
  at(5099);
  EXPECT_TRUE(buffer.playing());
}

TEST_F(SoundBufferTest, LoopingStaysPlayingAndWraps) {
  buffer.Play(PlayMode::Looping);
  at(1025);  // ten loops and a quarter
  EXPECT_EQ(buffer.GetStatus(), kStatusPlaying);
  // 25 ms into the loop is 1102.5 frames, rounded down.
  EXPECT_EQ(buffer.GetCurrentPosition(), 1102u * 4);
}

TEST_F(SoundBufferTest, StopKeepsThePositionAndRewindRestarts) {
  buffer.Play(PlayMode::Once);
  at(40);
  buffer.Stop();
  const uint32_t stoppedAt = buffer.GetCurrentPosition();
  EXPECT_EQ(stoppedAt, 1764u * 4);
  at(500);
  EXPECT_FALSE(buffer.playing());
  EXPECT_EQ(buffer.GetCurrentPosition(), stoppedAt);

  // The clock stands at 500, so the remaining 60 ms run out at 560.
  buffer.Play(PlayMode::Once);  // continues: 60 ms remain
  at(559);
  EXPECT_TRUE(buffer.playing());
  at(560);
  EXPECT_FALSE(buffer.playing());

  // Stop, rewind, play: the full length again, as a placed ball does.
  buffer.Play(PlayMode::Once);
  at(600);
  buffer.Stop();
  // Without the rewind the sound would go on from 40 ms and end at 660 instead of 700.
  buffer.SetCurrentPosition(0);
  buffer.Play(PlayMode::Once);
  at(699);
  EXPECT_TRUE(buffer.playing());
  at(700);
  EXPECT_FALSE(buffer.playing());
}

TEST_F(SoundBufferTest, PlayWhilePlayingDoesNotRestart) {
  buffer.Play(PlayMode::Once);
  at(60);
  buffer.Play(PlayMode::Once);
  // The second Play() is ignored, so the end stays at 100; a restart would have moved it to 160.
  at(100);
  EXPECT_FALSE(buffer.playing());
}

TEST_F(SoundBufferTest, RewindWhilePlayingPlaysOnFromTheStart) {
  buffer.Play(PlayMode::Once);
  at(60);
  buffer.SetCurrentPosition(0);
  // The rewind at 60 moves the end to 160, so one millisecond earlier it still plays.
  at(159);
  EXPECT_TRUE(buffer.playing());
  buffer.SetCurrentPosition(1u << 30);  // past the end: clamped, so it is over
  EXPECT_FALSE(buffer.playing());
}

TEST_F(SoundBufferTest, DuplicatesPlayIndependently) {
  SoundBuffer copy = device.DuplicateSoundBuffer(buffer);
  EXPECT_EQ(copy.lengthBytes(), buffer.lengthBytes());
  buffer.Play(PlayMode::Once);
  EXPECT_TRUE(buffer.playing());
  EXPECT_FALSE(copy.playing());
  at(50);
  copy.Play(PlayMode::Once);
  // The original ran from 0 to 100, the copy runs from 50 to 150.
  at(120);
  EXPECT_FALSE(buffer.playing());
  EXPECT_TRUE(copy.playing());
}

TEST_F(SoundBufferTest, VolumesAreClampedHundredthsOfADecibel) {
  struct Case {
    int32_t set, kept;
    float gain;
  };
  // The gain is 10 to the power of volume / 2000, so -2000 gives 0.1 and -600 about 0.5012.
  const Case cases[] = {{0, 0, 1.0f}, {-2000, -2000, 0.1f}, {-600, -600, 0.5012f}, {-10000, -10000, 0.0f},
                        {-20000, -10000, 0.0f}, {300, 0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    buffer.SetVolume(c.set);
    EXPECT_EQ(buffer.GetVolume(), c.kept);
    // The raw value is passed in, so the conversion has to clamp by itself: 300 must give 1, not
    // more.
    EXPECT_NEAR(gainFromHundredthsOfDecibel(c.set), c.gain, 1e-4);
    device.SetPrimaryVolume(c.set);
    EXPECT_EQ(device.GetPrimaryVolume(), c.kept);
  }
}

TEST_F(SoundBufferTest, EmptyBufferAcceptsEveryCall) {
  // A default-made buffer holds no sound; calls on it have no effect, and duplicating it gives
  // another unloaded one.
  SoundBuffer empty;
  empty.Play(PlayMode::Looping);
  empty.SetCurrentPosition(0);
  empty.Stop();
  EXPECT_FALSE(empty.loaded());
  EXPECT_EQ(empty.GetStatus(), 0);
  EXPECT_FALSE(device.DuplicateSoundBuffer(empty).loaded());
}

} // namespace
} // namespace platform
