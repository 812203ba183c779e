/*
 * Start sets up one named delayed call that removes the whole object, not just this component;
 * DestroyObject can also be called directly.
 */
#include "actors/DestroyAfterSomeTime.h"

#include "platform/engine/World.h"

namespace game {

void DestroyAfterSomeTime::Start() { Invoke("DestroyObject", TimeToDestroy, [this] { DestroyObject(); }); }

void DestroyAfterSomeTime::DestroyObject() { world().Destroy(&gameObject()); }

void DestroyAfterSomeTime::reflect(engine::FieldVisitor& v) { v.field("TimeToDestroy", TimeToDestroy); }

}  // namespace game
