/*
 * Guards the fill amount and reflects the image's fields.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>

#include "platform/engine/FieldVisitor.h"

namespace engine::ui {

void Image::SetFillAmount(float f) {
  if (std::isnan(f)) return;
  fillAmount_ = Mathf::Clamp01(f);
}

void Image::reflect(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("type", type);
  v.field("fillMethod", fillMethod);
  v.field("fillOrigin", fillOrigin);
  v.field("fillClockwise", fillClockwise);
  // The visitor works on a copy, so a written value passes through SetFillAmount() and cannot
  // bypass the clamp.
  float f = fillAmount_;
  v.field("fillAmount", f);
  SetFillAmount(f);
  v.field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
