#include "scenes/RagdollPose.h"

#include "platform/engine/Transform.h"

namespace scenes {

void RagdollPose::Update() {
  if (lying || !npc || !model || !npc->ragdollActive) return;
  lying = true;
  // On its back, a little above the floor (the model's origin is at the feet).
  model->transform().localRotation = engine::Quaternion::Euler(-90, 0, 0);
  model->transform().localPosition = {0, 0.22f, 0};
}

void RagdollPose::reflect(engine::FieldVisitor& v) {
  v.field("npc", npc);
  v.field("model", model);
  v.field("lying", lying);
}

}  // namespace scenes
