/*
 * Turns a 64-bit seed into a repeatable stream of numbers. Seeding spreads the seed over the four
 * state words, next() steps them, and uniform and below draw on it.
 */
#include "platform/common/random.h"

#include <chrono>

namespace platform {
namespace {

uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::seedState(uint64_t value) {
  for (uint64_t& s : m_state) s = splitMix64(value);
}

void Random::reseed(uint64_t seed) {
  m_seed = seed;
  seedState(seed);
}

// m_seed stays as it was, so equal ticks give the same sequence however often this is called.
void Random::reseedFromClock(uint32_t ticks) {
  uint64_t mixed = ticks;
  seedState(m_seed ^ splitMix64(mixed));
}

uint64_t Random::next() {
  const uint64_t result = rotateLeft(m_state[1] * 5, 7) * 9;
  const uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = rotateLeft(m_state[3], 45);
  return result;
}

// Keeps the top 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53.
double Random::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

uint32_t Random::below(uint32_t bound) {
  if (bound == 0) return 0;
  return static_cast<uint32_t>((next() >> 32) % bound);
}

uint64_t seedFromTime() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace platform
