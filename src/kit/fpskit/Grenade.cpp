/*
 * Builds the grenade prototype and runs the fuse of a thrown copy. Launching sets the velocity and
 * lights the fuse; the fixed steps then count it down and set off the Explosive on the same
 * object. An unlit grenade does not count down.
 */
#include "kit/fpskit/Grenade.h"

#include "platform/engine/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/Explosive.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/WeaponTable.h"

namespace fpskit {

engine::GameObject& Grenade::makeTemplate(engine::World& w) {
  const WeaponTable& table = WeaponTable::of(w);
  engine::GameObject& gt = w.CreateTemplate("Grenade");
  // This layer is left out of KitPhysics' player shot and sight masks, so rays cast with those
  // pass a grenade by.
  gt.layer = KitPhysics::kDebrisLayer;
  gt.AddComponent<engine::SphereCollider>().radius = 0.08f;
  auto& rb = gt.AddComponent<engine::Rigidbody>();
  rb.restitution = 0.4f;
  rb.mass = 0.4f;
  gt.AddComponent<Grenade>().fuse = table.grenade().fuse;
  auto& ex = gt.AddComponent<Explosive>();
  ex.damage = table.grenade().damage;
  ex.radius = table.grenade().radius;
  ex.force = table.grenade().force;
  return gt;
}

void Grenade::launch(engine::Vector3 velocity) {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->velocity = velocity;
  fuseLeft = fuse;
  lit = true;
}

void Grenade::FixedUpdate() {
  if (!lit) return;
  fuseLeft -= world().time().fixedDeltaTime;
  if (fuseLeft > 0) return;
  // Put out first, so later steps cannot fire again if the object outlasts its blast.
  lit = false;
  if (auto* ex = GetComponent<Explosive>()) ex->Detonate();
  else world().Destroy(&gameObject());
}

void Grenade::reflect(engine::FieldVisitor& v) {
  v.field("fuse", fuse);
  v.field("fuseLeft", fuseLeft);
  v.field("lit", lit);
}

}  // namespace fpskit
