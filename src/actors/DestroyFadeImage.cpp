/*
 * Polls the image's alpha each frame and switches the whole object off once nothing of it shows.
 */
#include "actors/DestroyFadeImage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace game {

void DestroyFadeImage::Start() { flag = true; }

void DestroyFadeImage::Update() {
  if (!flag) return;
  auto* image = GetComponent<engine::ui::Image>();
  // Without an image the flag stays set, so the check goes on.
  if (!image || image->color.a > 0) return;
  flag = false;
  gameObject().SetActive(false);
}

void DestroyFadeImage::reflect(engine::FieldVisitor& v) { v.field("flag", flag); }

}  // namespace game
