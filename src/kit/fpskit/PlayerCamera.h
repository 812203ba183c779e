#pragma once
// On the main camera: who the player is and where its weapons hang. Pickups and the game find
// the player and the weapon object through it.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"

namespace engine { class World; }

namespace fpskit {


class PlayerCamera : public engine::Component {
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::GameObject> weaponObject;   // parent of the weapons (carries Weapons)
  engine::Ref<engine::Camera> camera;             // the view the player sees through, on this object
  bool thirdPerson = false;                       // camera behind the player instead of at the eyes
  float thirdPersonDistance = 3;                  // units behind the eyes when thirdPerson

  // The camera of the scene (first found), or null.
  static PlayerCamera* main(engine::World& w);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
