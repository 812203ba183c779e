#include "platform/backend/HeadlessBackend.h"

#include "platform/engine/World.h"

namespace backend {

HeadlessBackend::HeadlessBackend(engine::World& w, float frameStep) : world_(w) {
  world_.time().frameStep = frameStep > 0 ? frameStep : kDefaultFrameStep;
  world_.app().urlOpener = nullptr;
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
