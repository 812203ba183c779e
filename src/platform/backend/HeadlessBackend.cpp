#include "platform/backend/HeadlessBackend.h"

#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace backend {

HeadlessBackend::HeadlessBackend(engine::World& w, float frameStep) : world_(w) {
  world_.time().frameStep = frameStep > 0 ? frameStep : kDefaultFrameStep;
  world_.app().urlOpener = nullptr;
  // No frame may depend on when an outside answer arrives: frames wait for them.
  world_.holdClockForOutsideAnswers = true;
  // No system clock: the calendar starts at a fixed date and runs with the frames' real time.
  if (!engine::WallClock::pinned(world_)) engine::WallClock::Set(world_, kWallClockStart);
}

long long HeadlessBackend::runFrames(long long n) {
  long long done = 0;
  while (done < n && !world_.quitRequested()) {
    world_.Step();
    ++done;
  }
  return done;
}

}  // namespace backend
