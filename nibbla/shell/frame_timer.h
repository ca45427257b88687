#pragma once
#include "platform/common/clock.h"

namespace nibbla {

enum class TimerCommand : int {
  Reset = 0,
  Start = 1,
  Stop = 2,
  Advance = 3,
  AbsoluteTime = 4,
  ApplicationTime = 5,
  ElapsedTime = 6,
};

// The shell's stopwatch over the program clock: application time that can
// be stopped, single-stepped by a tenth of a second, and the time elapsed
// between frames. While stopped every command but start and absolute time
// reads the stop time instead of the clock.
class FrameTimer {
public:
  explicit FrameTimer(const platform::Clock& clock) : m_clock(clock) {}
  // Runs one command; commands outside the seven yield -1.
  float command(int command);
  float command(TimerCommand c) { return command(static_cast<int>(c)); }
  bool stopped() const { return m_stopTime != 0; }

private:
  const platform::Clock& m_clock;
  double m_baseTime = 0;
  double m_stopTime = 0; // 0 = running
  double m_lastElapsedTime = 0;
};

} // namespace nibbla
