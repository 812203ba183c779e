/*
 * Polls the portrait's sprite name after each frame's updates and switches busts only when it
 * changes.
 */
#include "scenes/CompanionPortrait.h"

namespace scenes {

void CompanionPortrait::LateUpdate() {
  if (!image) return;
  const std::string& now = image->sprite.name;
  if (now == shown_) return;
  shown_ = now;
  // A name not in sprites hides every bust.
  for (std::size_t i = 0; i < busts.size(); ++i)
    if (auto* b = busts[i].get()) b->SetActive(i < sprites.size() && sprites[i] == now);
}

void CompanionPortrait::reflect(engine::FieldVisitor& v) {
  v.field("image", image);
  v.field("sprites", sprites);
  v.field("busts", busts);
}

}  // namespace scenes
