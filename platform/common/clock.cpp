#include "platform/common/clock.h"

#include <SDL.h>

namespace platform {

Clock::Clock(Mode mode) : m_mode(mode) {
  if (m_mode == Mode::Real) m_startCounter = SDL_GetPerformanceCounter();
}

double Clock::wallMilliseconds() const {
  const uint64_t elapsed = SDL_GetPerformanceCounter() - m_startCounter;
  return static_cast<double>(elapsed) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Clock::beginFrame() {
  if (m_mode == Mode::Real) {
    m_now = wallMilliseconds() + m_skippedMs;
  } else if (!m_firstFrame) {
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
  m_virtualBase += ms;
  m_now += ms;
}

void Clock::skipFrame() {
  if (m_mode == Mode::Real) m_skippedMs += kVirtualFrameMs;
}

} // namespace platform
