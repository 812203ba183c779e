#pragma once
// A UI image: a sprite tinted by a colour (its alpha is the image's opacity). Filled images show
// only fillAmount of the sprite (health bars, timers).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Component {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite sprite;                 // empty: a plain quad of `color`
  Color color = Color::white();
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;            // which edge or corner the fill starts from, per method
  bool fillClockwise = true;
  bool raycastTarget = true;     // blocks pointer hits on what is drawn below it

  // Fraction shown when type is Filled, kept in [0, 1]; a NaN is ignored (the value stays).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);

  void reflect(FieldVisitor& v) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
