#pragma once
// A horizontal slider: a knob widget dragged along a track widget. The
// knob's centre stays between the two ends; the value runs 0..1 between them.
#include <functional>

#include "nibbla/ui/widget.h"

namespace nibbla {

class Slider {
public:
  enum KnobState { kDragging = 0, kOver = 1, kIdle = 2 };

  // The ends are the knob centre's x at value 0 and 1 (virtual units).
  void setRange(float minimumX, float maximumX, float value);
  void setValue(float value);
  // Called first on every update (the options read the value there).
  void setCallback(std::function<void(Slider&)> callback) { m_callback = std::move(callback); }
  // `held`: the button went down this frame (it starts a drag);
  // `released`: it went up (the drag ends).
  void update(float pointerX, float pointerY, float seconds, bool held, bool released);
  void draw(nibbla_platform::Device& device, float screenScale) const;
  float value() const { return m_value; }
  float minimumX() const { return m_minimumX; }
  float maximumX() const { return m_maximumX; }

  Widget knob, track;
  bool visible = true;

private:
  void placeKnob();

  // The knob's centre is kept exactly (the widget's x is whole units), so
  // the two ends give exactly 0 and 1.
  float m_centre = 0;
  float m_minimumX = 0, m_maximumX = 1, m_value = 0;
  std::function<void(Slider&)> m_callback;
};

} // namespace nibbla
