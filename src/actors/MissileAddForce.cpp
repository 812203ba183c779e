/*
 * Drives a missile from launch to removal on the references cached at wake-up, each tested before
 * use so that a missing one skips just its own step. Physics steps set the flight, and a collision
 * starts a chain of two timed routines ending in destruction. An unpropelled missile also has a
 * timer running from start.
 */
#include "actors/MissileAddForce.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collision.h"
#include "kit/fpskit/Explosive.h"

namespace game {

void MissileAddForce::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  explosive = GetComponent<fpskit::Explosive>();
  missileDestroySound = GetComponent<engine::AudioSource>();
}

void MissileAddForce::Start() {
  if (!isDisableMissile) StartCoroutine(DisableMissile(kUnpropelledLifetime));
}

void MissileAddForce::FixedUpdate() {
  if (!isDisableMissile || !rb) return;
  // Overwrites the velocity rather than adding to it, so speed doesn't build up: 2500 with a 0.02
  // s step gives 50 units per second.
  rb->velocity = transform().forward() * velocity * world().time().fixedDeltaTime;
}

void MissileAddForce::OnCollisionEnter(engine::Collision& c) {
  (void)c;  // whatever it hits, it blows up
  ++impacts;
  if (missileModel) missileModel->SetActive(false);
  if (missileDestroySound) missileDestroySound->Play();
  // One point above the current hit points, so the damage exceeds what is left whatever the
  // explosive's setting.
  if (explosive) explosive->ApplyDamage(explosive->hitPoints + 1);
  if (particleEffect) particleEffect->SetActive(true);
  StartCoroutine(DisableParticleEffect());
}

engine::Routine MissileAddForce::DisableMissile(float time) {
  co_await engine::WaitForSeconds{time};
  world().Destroy(&gameObject());
}

engine::Routine MissileAddForce::DisableParticleEffect() {
  co_await engine::WaitForSeconds{kEffectTime};
  if (particleEffect) particleEffect->SetActive(false);
  // Doesn't replace the timer from start: an unpropelled missile hitting at 3 s is removed at 5 s,
  // not 7.25 s.
  StartCoroutine(DisableMissile(kRemovalDelay));
}

void MissileAddForce::reflect(engine::FieldVisitor& v) {
  v.field("particleEffect", particleEffect);
  v.field("missileModel", missileModel);
  v.field("velocity", velocity);
  v.field("isDisableMissile", isDisableMissile);
  v.field("missileDestroySound", missileDestroySound);
  v.field("rb", rb);
  v.field("explosive", explosive);
  v.field("impacts", impacts);
}

}  // namespace game
