/*
 * Implements the handle's stop and the clock reads behind the awaitables, through the scheduler
 * and the current world.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace engine {

void RoutineHandle::stop() {
  // An empty handle has nothing to stop.
  if (s_) Scheduler::stop(*s_);
}

namespace detail {
long long currentFrame() { return World::current().time().frameCount; }
double currentTime() { return World::current().time().time; }
double currentRealtime() { return World::current().time().realtimeSinceStartup; }
}  // namespace detail

}  // namespace engine
