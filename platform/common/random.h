#pragma once
#include <cstdint>

namespace platform {

// The program's one random generator (xoshiro256**). Its sequence depends only
// on the seed, on every machine and compiler, so a seed reproduces a game.
class Random {
public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }

  // Starts the program's sequence from `seed` (the --seed value).
  void reseed(uint64_t seed);
  uint64_t seed() const { return m_seed; }
  // Re-seeding from the clock, as the games' rules do: the program seed is
  // mixed in, so with a virtual clock different --seed values still give
  // different games, and the same seed the same game.
  void reseedFromClock(uint32_t ticks);

  uint64_t next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform integer in [0, bound); bound 0 gives 0.
  uint32_t below(uint32_t bound);

private:
  void seedState(uint64_t value);

  uint64_t m_seed = 0;
  uint64_t m_state[4] = {};
};

// A seed taken from the wall clock, for runs without --seed.
uint64_t seedFromTime();

} // namespace platform
