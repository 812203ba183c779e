#pragma once
// The player of a mission scene: body and legs, look, camera with the crosshair auto-fire, the
// seventeen weapons and the grenade from data/weapons.json, the rocket launcher on the BAZOOKA,
// the game's controller and talents, and a bot (off until asked for) that can play in its place.
// Which weapons are carried is decided at start by CustomCharacterController (owned weapons, the
// trial weapon, keys::Selected_Gun raised); the two pickup weapons are carried once picked up.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine { class World; }
namespace fpskit {
class Bot;
class LookControl;
class Player;
class Weapon;
class Weapons;
}  // namespace fpskit
namespace game {
class CustomCharacterController;
class PlayerTalents;
}  // namespace game

namespace scenes {

class PlayerRig {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<fpskit::Player> player;
  engine::Ref<fpskit::LookControl> look;
  engine::Ref<fpskit::Weapons> weapons;
  engine::Ref<fpskit::Weapon> grenadeWeapon;
  engine::Ref<game::CustomCharacterController> controller;
  engine::Ref<game::PlayerTalents> talents;
  engine::Ref<fpskit::Bot> bot;

  // `hudRect` is the HUD rectangle whose first three children are the crosshair images.
  static PlayerRig build(engine::World& w, engine::GameObject& hudRect, engine::GameObject& missileTemplate,
                         engine::GameObject& grenadeTemplate);
};

}  // namespace scenes
