#pragma once
// The player's body as the kit sees it: hit points, healing, the health bar, zoom, the HUD
// rectangle and the auto-fire switch the game sets. Death (1 hit point or less) fires the
// animator trigger "PlayerDeath" and MissionHooks::playerDied, once.
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/DamageInfo.h"

namespace fpskit {

class Player : public engine::Component {
 public:
  static constexpr float kDeathThreshold = 1.0f;  // hit points at or below which the player dies

  // --- health ---
  float hitPoints = 100;
  float maximumHitPoints = 100;
  // The kit's survival variant (not used by the game): 0 is sated, 100 starving / parched.
  float hungerPoints = 0;
  float thirstPoints = 0;

  // --- HUD ---
  float healthBarFill = 1;                      // hitPoints / maximumHitPoints, 0..1, kept in step
  engine::Ref<engine::ui::Image> healthBar;     // its fill follows healthBarFill when set
  engine::Ref<engine::GameObject> hudRect;      // the HUD rectangle object (crosshair is its children)
  bool zoomed = false;                          // "Zoom" held

  // --- wiring ---
  engine::Ref<engine::Transform> cameraTransform;  // shots and the bot's eyes start here
  engine::Ref<engine::Animator> animator;          // receives "PlayerDeath"

  // --- the game's switches ---
  bool autoFire = false;   // when true the game fires for the player at what the crosshair meets

  // --- runtime ---
  bool dead = false;
  int deathReports = 0;    // how many times death was reported (0 or 1)
  int damageTaken = 0;              // hits taken (each ApplyDamage that took hit points)
  engine::Vector3 lastDamageDirection;  // travel direction of the last hit's shot (unit; zero for a touch)

  void Awake() override;
  void Update() override;

  // Takes `amount` hit points; death at kDeathThreshold or below. Ignored once dead or for
  // amounts of 0 or less.
  void ApplyDamage(float amount, const DamageInfo& info = {});
  // Plain heal: adds hit points up to the maximum. Ignored once dead.
  void Heal(float amount);
  // Survival heal: hit points as Heal, and lowers hunger and thirst by the given points (floor 0).
  void HealWithNeeds(float amount, float hungerRelief, float thirstRelief);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void refreshBar();
  float lastFill_ = -1;
};

}  // namespace fpskit
