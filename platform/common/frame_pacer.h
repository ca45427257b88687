#pragma once
#include <cstdint>

namespace platform {

// Holds a program to its frame rate on the wall clock. Sleeps only when the
// display's vsync does not already pace at that rate. Headless runs never wait.
class FramePacer {
public:
  explicit FramePacer(int framesPerSecond = 60) { setRate(framesPerSecond); }
  void setRate(int framesPerSecond);
  // `vsyncPaces`: the swap already waits for a display refresh at this rate.
  void wait(bool vsyncPaces);

private:
  uint64_t m_period = 0;
  uint64_t m_next = 0;
};

} // namespace platform
