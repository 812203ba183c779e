/*
 * Start hands the delay straight to the engine's Destroy, so no callback is kept here.
 */
#include "actors/DestryObject.h"

#include "platform/engine/World.h"

namespace game {

void DestryObject::Start() { world().Destroy(&gameObject(), destroyTime); }

void DestryObject::reflect(engine::FieldVisitor& v) { v.field("destroyTime", destroyTime); }

}  // namespace game
