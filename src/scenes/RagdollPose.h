#pragma once
// Lays an NPC's model down once the NPC has died as a ragdoll (its colliders stay as they are;
// only the drawn model turns).
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/Npc.h"

namespace scenes {

class RagdollPose : public engine::Component {
 public:
  engine::Ref<fpskit::Npc> npc;
  engine::Ref<engine::GameObject> model;
  bool lying = false;

  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace scenes
