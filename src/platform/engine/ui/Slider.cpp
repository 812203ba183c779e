/*
 * Keeps a slider's number within its range. Reads and writes both pass through constrain, so a
 * range edited after a set still bounds what value() returns.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::constrain(float v) const {
  // The bounds may be given in reverse; std::clamp is undefined when lo exceeds hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return constrain(value_); }

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  // The constrained old value, so listeners hear of changes relative to what value() reported.
  float before = value();
  value_ = constrain(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  value_ = constrain(v);
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  // Also works for a reversed range: min 10, max 0, value 4 gives -6 / -10 = 0.6.
  return span == 0 ? 0 : (value() - minValue) / span;
}

void Slider::reflect(FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("interactable", interactable);
  // Visited after the range and wholeNumbers, so a written value is constrained by the new
  // settings.
  float val = value();
  v.field("value", val);  // a write here is designer data: no notification
  SetValueWithoutNotify(val);
}

}  // namespace engine::ui
