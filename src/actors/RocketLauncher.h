#pragma once
// The rocket launcher's own firing: on the frame the touch button "Fire" goes down (and the
// launcher has a rocket in reserve and none is in flight from the tube) it launches a copy of the
// missile template and locks both on-screen fire buttons until the reload of nextFireTime seconds
// has passed. While the launcher is in hand auto-fire is off and its button hidden; putting the
// launcher away lifts the lock at once and restores auto-fire from the stored preference.
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace fpskit { class Weapon; }
namespace kits { class TouchControls; }

namespace game {

class RocketLauncher : public engine::Component {
 public:
  // --- editor ---
  std::string fireButton = "Fire";                  // touch-controls button names, locked while reloading
  std::string leftSideFireButton = "LeftFire";
  engine::Ref<kits::TouchControls> touchControls;   // the scene's when empty
  engine::Ref<engine::GameObject> dummyFireButton;  // hidden when the reload ends or the launcher goes
  engine::Ref<engine::GameObject> AutoFireBtn;      // hidden while the launcher is in hand
  engine::Ref<engine::ParticleSystem> dustParticleSystem;
  engine::Ref<engine::GameObject> missile;          // template copied for each launch
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<fpskit::Weapon> rocketLauncherWeaponBehaviour;  // reserve gates firing; its player has the switch
  engine::Ref<engine::Animator> rocketLauncherAnim;           // gets "Reload" on each launch
  float nextFireTime = 0;                           // seconds of reload, game time

  // --- runtime ---
  bool isFire = false;                              // a launch is in progress
  float wfs = 0;                                    // the reload wait made at start, seconds
  int launches = 0;                                 // missiles launched (tests, the driver)

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  engine::Routine Wait();   // the reload

  void reflect(engine::FieldVisitor& v) override;

 private:
  kits::TouchControls* controls();
  void lockFireButtons(bool locked);
  engine::RoutineHandle reload_;
};

}  // namespace game
