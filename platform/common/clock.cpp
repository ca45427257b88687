/*
 * Holds a frame time that changes only through beginFrame, setMilliseconds and advance, so reads
 * within a frame agree.
 */
#include "platform/common/clock.h"

#include <chrono>

namespace platform {

namespace {

int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

Clock::Clock(Mode mode) : m_mode(mode) {
  if (m_mode == Mode::Real) m_startNanoseconds = steadyNanoseconds();
}

double Clock::wallMilliseconds() const {
  return static_cast<double>(steadyNanoseconds() - m_startNanoseconds) / 1e6;
}

void Clock::beginFrame() {
  if (m_mode == Mode::Real) {
    m_now = wallMilliseconds() + m_skippedMs;
  } else if (!m_firstFrame) {
    // The first frame keeps the starting time; the step is first added on the second, giving about
    // 16.67 ms.
    ++m_virtualFrames;
    m_now = m_virtualBase + static_cast<double>(m_virtualFrames) * kVirtualFrameMs;
  }
  m_firstFrame = false;
}

void Clock::setMilliseconds(double ms) {
  m_now = m_virtualBase = ms;
  m_virtualFrames = 0;
  m_firstFrame = false;
}

void Clock::advance(double ms) {
  if (m_mode != Mode::Virtual) return;
  // The base moves along with the current time, or the next beginFrame would compute the advance
  // away.
  m_virtualBase += ms;
  m_now += ms;
}

void Clock::skipFrame() {
  if (m_mode == Mode::Real) m_skippedMs += kVirtualFrameMs;
}

} // namespace platform
