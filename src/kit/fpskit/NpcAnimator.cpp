/*
 * Translates the Npc on the same object into animator parameters once per frame, comparing its
 * shot count and hit points with those kept from the previous frame to notice new shots and
 * damage.
 */
#include "kit/fpskit/NpcAnimator.h"

#include "kit/fpskit/Npc.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"

namespace fpskit {

void NpcAnimator::LateUpdate() {
  auto* npc = GetComponent<Npc>();
  auto* a = GetComponent<engine::Animator>();
  if (!npc || !a) return;
  const float now = float(world().time().time);
  const bool patrol = npc->state == Npc::State::Patrolling;
  a->SetFloat("Speed", npc->moving && !npc->dead ? (patrol ? npc->walkSpeed : npc->runSpeed) : 0.0f);
  a->SetBool("Aiming", npc->state == Npc::State::Attacking);
  a->SetBool("Dead", npc->dead);
  // A stored -1 means nothing was seen yet, so the first frame only records the values and reports
  // no old shot or wound.
  if (shots_ >= 0 && npc->shotsFired != shots_) a->SetFloat("Fire", now);
  if (hitPoints_ >= 0 && npc->hitPoints < hitPoints_) a->SetFloat("Hit", now);
  shots_ = npc->shotsFired;
  hitPoints_ = npc->hitPoints;
}

void NpcAnimator::reflect(engine::FieldVisitor& v) { (void)v; }

}  // namespace fpskit
