#pragma once

namespace nibbla {

// A timer counting seconds down, optionally restarting: the game's ticks,
// cooldowns and effect lifetimes. Running while remaining != 0.
struct Countdown {
  float remaining = 0.0f;
  float period = 0.0f;
  int repeats = 0; // restarts left; 9999 or more restarts forever

  // repeats arrives as a float and is truncated, as the callers pass it.
  void start(float newPeriod, float newRepeats);
  void update(float seconds);
  void clear() { *this = Countdown{}; }
  bool running() const { return remaining != 0.0f; }
  // Seconds since the countdown was (re)started.
  float elapsed() const { return period - remaining; }
};

} // namespace nibbla
