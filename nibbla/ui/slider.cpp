/*
 * Turns pointer movement into a value from 0 to 1. The exact knob centre is the master while
 * dragging: the value is computed from it, and the knob's whole-unit x is only rounded from it for
 * display.
 */
#include "nibbla/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace nibbla {

void Slider::setRange(float minimumX, float maximumX, float value) {
  m_minimumX = minimumX;
  m_maximumX = maximumX;
  setValue(value);
}

void Slider::setValue(float value) {
  m_value = std::clamp(value, 0.0f, 1.0f);
  // With ends 490 and 720, a value of 0.5 puts the centre at 605; a knob 25 wide then gets x 593,
  // rounded from 592.5.
  m_centre = m_minimumX + (m_maximumX - m_minimumX) * m_value;
  placeKnob();
}

void Slider::placeKnob() {
  knob.x = static_cast<int>(std::lround(m_centre - static_cast<float>(knob.width) / 2));
}

void Slider::update(float px, float py, float seconds, bool held, bool released) {
  if (!visible) return;
  // Runs before the pointer is handled, so it sees the value left by the previous update.
  if (m_callback) m_callback(*this);
  const bool inside = knob.contains(px, py);
  knob.colour = knob.baseColour;
  if (inside && knob.enabled) knob.colour = kHighlight;
  track.update(px, py, seconds, false);

  int& state = knob.state;
  const int before = state;
  // A drag starts only with a press inside the knob and goes on outside it until the release.
  if (inside && !held && state != kDragging && state != kOver) state = kOver;
  else if (inside && held) state = kDragging;
  else if (state == kDragging && released) state = kIdle;
  else if (!inside && state == kOver) state = kIdle;

  if (state != before) {
    // The knob's pictures follow its state at once, as a widget's do.
    knob.frame = 0;
    knob.frameTimer = -1;
  }
  if (state == kDragging) {
    m_centre = std::clamp(px, m_minimumX, m_maximumX);
    placeKnob();
  }
  // Equal ends would divide by zero, so the value is then left alone.
  if (m_maximumX > m_minimumX) m_value = (m_centre - m_minimumX) / (m_maximumX - m_minimumX);
  knob.animate(seconds);
}

void Slider::draw(nibbla_platform::Device& device, float scale) const {
  if (!visible) return;
  track.draw(device, scale);
  knob.draw(device, scale);
}

} // namespace nibbla
