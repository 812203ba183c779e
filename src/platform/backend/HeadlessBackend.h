#pragma once
// The headless backend: no window, no sound, no system clock. Each frame advances real time by a
// fixed step (frameStep real seconds), so a run is the same on every machine and as fast as the
// CPU allows. The wall clock starts at kWallClockStart (unless already set) and runs with it. Addresses opened are only recorded (AppState::openedUrls); nothing is launched.
namespace engine {
class World;
}

namespace backend {

class HeadlessBackend {
 public:
  static constexpr float kDefaultFrameStep = 1.0f / 60.0f;  // real seconds per frame
  static constexpr long long kWallClockStart = 1767225600;   // 2026-01-01T00:00:00Z, UTC seconds

  // Sets the world's headless clock step and detaches any address opener. Lives no longer than
  // the world.
  explicit HeadlessBackend(engine::World& w, float frameStep = kDefaultFrameStep);

  // Runs up to `n` frames; stops early once the game asked to quit. Returns the frames run.
  long long runFrames(long long n);

  engine::World& world() const { return world_; }

 private:
  engine::World& world_;
};

}  // namespace backend
