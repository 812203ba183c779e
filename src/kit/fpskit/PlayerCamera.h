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
  bool thirdPerson = false;                       // the view from behind the player instead of the eyes
  float thirdPersonDistance = 3;                  // units behind the eyes when thirdPerson
  float thirdPersonHeight = 0.6f;                 // units above the eyes when thirdPerson

  // The camera of the scene (first found), or null.
  static PlayerCamera* main(engine::World& w);

  // The third-person view follows the flag: a camera behind and above the eyes, drawn over the
  // eyes' own. Aim, shots and what enemies see stay at the eyes.
  void LateUpdate() override;
  engine::GameObject* thirdPersonView() const { return thirdPersonView_.get(); }

  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::GameObject> thirdPersonView_;  // made the first time the view is wanted
};

}  // namespace fpskit
