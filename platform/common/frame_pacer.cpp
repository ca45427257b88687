/*
 * Keeps a deadline in performance counter ticks and waits for it once per frame.
 */
#include "platform/common/frame_pacer.h"

#include <SDL.h>

namespace platform {

void FramePacer::setRate(int framesPerSecond) {
  m_period = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(framesPerSecond > 0 ? framesPerSecond : 60);
  m_next = 0;
}

void FramePacer::wait(bool vsyncPaces) {
  const uint64_t now = SDL_GetPerformanceCounter();
  if (vsyncPaces || m_next == 0 || now > m_next + 4 * m_period) {
    // First frame, vsync pacing, or far behind (a stall): start afresh.
    m_next = now + m_period;
    return;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  while (true) {
    const uint64_t t = SDL_GetPerformanceCounter();
    if (t >= m_next) break;
    const uint64_t remainingMs = (m_next - t) * 1000 / frequency;
    // Sleeps a millisecond short, because SDL_Delay may overrun, and polls the counter for the
    // rest.
    if (remainingMs > 1) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
  }
  // Stepping from the deadline, not from the current time, keeps small delays from adding up.
  m_next += m_period;
}

} // namespace platform
