/*
 * Counts down a fuse in fixed steps after launch, then detonates the object's Explosive or,
 * without one, destroys the object.
 */
#include "platform/fpskit/Grenade.h"

#include "platform/engine/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/fpskit/Explosive.h"

namespace fpskit {

void Grenade::launch(engine::Vector3 velocity) {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->velocity = velocity;
  // Launching again restarts the full fuse.
  fuseLeft = fuse;
  lit = true;
}

void Grenade::FixedUpdate() {
  if (!lit) return;
  fuseLeft -= world().time().fixedDeltaTime;
  if (fuseLeft > 0) return;
  // Cleared first, so later steps do not detonate it again.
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
