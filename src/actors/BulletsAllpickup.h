#pragma once
// An ammunition pickup: collecting it (the player controller calls PickUpItem on contact) adds
// ammoToAdd rounds to the reserve of the weapon in hand, up to its maximum. Uncollected, it
// deactivates itself 5 s (game time) after start, or after the pool hands it out again.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Sprite.h"

namespace fpskit {
class Weapon;
class Weapons;
}  // namespace fpskit

namespace game {

class BulletsAllpickup : public engine::Component {
 public:
  static constexpr float kLifetime = 5;   // seconds a pickup waits to be collected, game time

  // --- editor and looked up at start ---
  engine::Ref<engine::GameObject> weaponObj;     // the player's weapon object, from the main camera
  engine::Ref<fpskit::Weapons> weapons;          // found on weaponObj or below it
  engine::Ref<fpskit::Weapon> weapon;            // runtime: the weapon in hand when collected
  engine::Ref<engine::Transform> myTransform;    // sound position; the own transform at start
  int weaponNumber = 0;                          // not used by the game
  int objectPoolIndex = 0;                       // pool of the kit's object pool; 0 = not pooled
  bool removeOnUse = true;                       // release attached objects and recycle when collected
  engine::AudioClip pickupSound;                 // empty: silent
  engine::AudioClip fullSound;                   // not used by the game
  engine::ui::Sprite ammoPickupReticle;          // not used by the game
  int ammoToAdd = 1;                             // rounds added to the reserve

  // --- runtime ---
  bool collected = false;   // used up; further contacts are ignored until the pool hands it out again

  void OnEnable() override;
  void Start() override;

  void PickUpItem();
  void FreePooledObjects();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void scheduleDisable();
  bool started_ = false;
};

}  // namespace game
