/*
 * Start looks up the Animator on its own object; an object without one is left as it is, with no
 * error.
 */
#include "actors/OnAnimationOnStart.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace game {

void OnAnimationOnStart::Start() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(AnimationName, true);
}

void OnAnimationOnStart::reflect(engine::FieldVisitor& v) { v.field("AnimationName", AnimationName); }

}  // namespace game
