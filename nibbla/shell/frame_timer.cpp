/*
 * Maps timer command numbers to operations on three stored times, all in clock seconds.
 */
#include "nibbla/shell/frame_timer.h"

namespace nibbla {

float FrameTimer::command(int c) {
  const TimerCommand which = static_cast<TimerCommand>(c);
  if (c < 0 || c > 6) return -1;
  double now = m_clock.seconds();
  if (m_stopTime != 0 && which != TimerCommand::Start && which != TimerCommand::AbsoluteTime) now = m_stopTime;

  switch (which) {
  case TimerCommand::Reset:
    m_baseTime = now;
    m_lastElapsedTime = now;
    return 0;
  case TimerCommand::Start:
    // Shifts the base by the length of the stop so that application time resumes where it froze:
    // base 2, stopped at 10 and started at 15 gives base 7, so time goes on from 8.
    if (m_stopTime != 0) m_baseTime += now - m_stopTime;
    m_stopTime = 0;
    m_lastElapsedTime = now;
    return 0;
  case TimerCommand::Stop:
    // A clock still at 0 would read as running; a hair later means stopped.
    m_stopTime = now != 0 ? now : 1e-9;
    m_lastElapsedTime = now;
    return 0;
  case TimerCommand::Advance:
    m_stopTime += 0.1;
    return 0;
  case TimerCommand::AbsoluteTime: return static_cast<float>(m_clock.seconds());
  case TimerCommand::ApplicationTime: return static_cast<float>(now - m_baseTime);
  case TimerCommand::ElapsedTime: {
    const double elapsed = now - m_lastElapsedTime;
    // Reading restarts the interval, so a second read in the same frame yields only the time since
    // the first.
    m_lastElapsedTime = now;
    return static_cast<float>(elapsed);
  }
  }
  return -1;
}

} // namespace nibbla
