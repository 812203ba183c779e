#include "platform/engine/Routine.h"

#include "platform/engine/World.h"

namespace engine {

void RoutineHandle::stop() {
  if (!s_ || s_->status != RoutineStatus::Running) return;
  s_->status = RoutineStatus::Stopped;
  // A routine stopping itself keeps running to its next suspension; the world destroys its frame
  // once resume() has returned.
  if (!s_->resuming && s_->handle) {
    s_->handle.destroy();
    s_->handle = nullptr;
  }
}

namespace detail {
long long currentFrame() { return World::current().time().frameCount; }
double currentTime() { return World::current().time().time; }
double currentRealtime() { return World::current().time().realtimeSinceStartup; }
}  // namespace detail

}  // namespace engine
