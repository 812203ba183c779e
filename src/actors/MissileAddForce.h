#pragma once
// The rocket launcher's missile: it flies straight ahead, pushed every physics step, and on
// every collision hides its model, plays its blast sound, detonates its explosive and shows the
// explosion effect; the effect goes 2.25 s after the hit and the missile 2 s after that.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Rigidbody.h"

namespace fpskit { class Explosive; }

namespace game {

class MissileAddForce : public engine::Component {
 public:
  static constexpr float kUnpropelledLifetime = 5;   // seconds a missile that does not fly lives
  static constexpr float kEffectTime = 2.25f;        // seconds the explosion effect shows
  static constexpr float kRemovalDelay = 2;          // seconds from hiding the effect to removal

  // --- editor ---
  engine::Ref<engine::GameObject> particleEffect;   // explosion effect, shown on impact
  engine::Ref<engine::GameObject> missileModel;     // the visible missile, hidden on impact
  float velocity = 0;                               // propulsion: speed = velocity x fixed step
  bool isDisableMissile = true;                     // true: propelled, no lifetime limit

  // --- looked up at wake-up, on this object ---
  engine::Ref<engine::AudioSource> missileDestroySound;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<fpskit::Explosive> explosive;

  // --- runtime ---
  int impacts = 0;   // collisions handled

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(engine::Collision& c) override;

  // Routines: removal after `time` seconds; the effect's end and then the removal.
  engine::Routine DisableMissile(float time);
  engine::Routine DisableParticleEffect();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
