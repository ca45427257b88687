/*
 * Counts down and clamps at exactly 0, the value running() tests, so time past the end is dropped,
 * not carried into the next period.
 */
#include "nibbla/engine/countdown.h"

namespace nibbla {

void Countdown::start(float newPeriod, float newRepeats) {
  remaining = period = newPeriod;
  repeats = static_cast<int>(newRepeats);
}

void Countdown::update(float seconds) {
  remaining -= seconds;
  if (remaining > 0.0f) return;
  remaining = 0.0f;
  if (repeats >= 9999) {
    remaining = period;
  } else if (repeats > 0) {
    remaining = period;
    --repeats;
  }
}

} // namespace nibbla
