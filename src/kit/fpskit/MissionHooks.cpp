/*
 * Keeps the hooks as a service of the world, held by shared pointer; lookups return a plain
 * pointer that does not own them.
 */
#include "kit/fpskit/MissionHooks.h"

#include "platform/engine/World.h"

namespace fpskit {

void MissionHooks::install(engine::World& world, std::shared_ptr<MissionHooks> hooks) {
  world.setService<MissionHooks>(std::move(hooks));
}

MissionHooks* MissionHooks::of(engine::World& world) { return world.service<MissionHooks>(); }

}  // namespace fpskit
