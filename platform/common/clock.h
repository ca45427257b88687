#pragma once
#include <cstdint>

namespace platform {

// The program's one clock. Game code reads the time of the current frame,
// which is fixed when the frame begins, so a frame can be reproduced from
// the time recorded for it.
class Clock {
public:
  enum class Mode { Real, Virtual };

  // A virtual clock advances by this step per frame unless a replay says otherwise.
  static constexpr double kVirtualFrameMs = 1000.0 / 60.0;

  explicit Clock(Mode mode);

  Mode mode() const { return m_mode; }
  // Milliseconds since start, as of the current frame.
  double milliseconds() const { return m_now; }
  uint32_t ticks() const { return static_cast<uint32_t>(m_now); }
  double seconds() const { return m_now / 1000.0; }

  // Begins a frame: a real clock samples the wall clock, a virtual one moves
  // forward by one frame step.
  void beginFrame();
  // Sets the frame's time directly (a replay's recorded clock).
  void setMilliseconds(double ms);
  // Moves a virtual clock forward; a real clock ignores it.
  void advance(double ms);
  // A frame run without being shown or waited for (fast-forward): a real
  // clock counts it as one frame step on top of the wall clock, so the game
  // runs faster but its timings stay as they are. A virtual clock steps
  // per frame anyway.
  void skipFrame();

private:
  double wallMilliseconds() const;

  Mode m_mode;
  double m_now = 0.0;
  // A virtual clock is base + frames x step, not a running sum, so sixty
  // frames make exactly one second instead of drifting below it.
  double m_virtualBase = 0.0;
  uint64_t m_virtualFrames = 0;
  int64_t m_startNanoseconds = 0; // steady clock at construction (real mode)
  double m_skippedMs = 0.0; // real clock: frame steps added by skipFrame
  bool m_firstFrame = true;
};

} // namespace platform
