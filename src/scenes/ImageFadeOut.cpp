/*
 * Fades an image's alpha linearly to 0 after each enable: OnEnable restarts the countdown in
 * `left_` and Update spends it.
 */
#include "scenes/ImageFadeOut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

namespace scenes {

void ImageFadeOut::OnEnable() {
  left_ = seconds;
  if (auto* image = GetComponent<engine::ui::Image>()) image->color.a = from;
}

void ImageFadeOut::Update() {
  auto* image = GetComponent<engine::ui::Image>();
  if (!image) return;
  left_ = std::max(0.0f, left_ - world().time().unscaledDeltaTime);
  // With the defaults, 0.2 s left gives 1 * 0.2 / 0.8 = 0.25.
  image->color.a = seconds > 0 ? from * left_ / seconds : 0;
}

void ImageFadeOut::reflect(engine::FieldVisitor& v) {
  v.field("from", from);
  v.field("seconds", seconds);
}

}  // namespace scenes
