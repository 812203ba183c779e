#pragma once
// A slider over [minValue, maxValue]. The value is kept inside the range (and whole when
// wholeNumbers); onValueChanged fires only when a set actually changes it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine::ui {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Event<float> onValueChanged;  // the new value; a copy starts without listeners

  // The value, clamped into the current range (so a range changed after the set still holds).
  float value() const;
  // Clamps (and rounds when wholeNumbers), then fires onValueChanged if the value changed.
  // A NaN is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue (0 for an empty range).
  float normalizedValue() const;

  void reflect(FieldVisitor& v) override;

 private:
  float constrain(float v) const;
  float value_ = 0;
};

}  // namespace engine::ui
