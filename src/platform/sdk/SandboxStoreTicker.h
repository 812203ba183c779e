#pragma once
// Advances the sandbox in-app store by each frame's real time, after LateUpdate, so its answers
// reach the game on the main thread once per frame. Installed with the store.
#include <memory>

#include "platform/engine/World.h"

namespace sdk {

class SandboxInAppStore;

class SandboxStoreTicker final : public engine::WorldSystem {
 public:
  SandboxStoreTicker(engine::World& world, std::shared_ptr<SandboxInAppStore> store)
      : world_(world), store_(std::move(store)) {}
  void lateFrame() override;

  // Installs `store` as the world's in-app store and ticks it every frame.
  static void install(engine::World& world, std::shared_ptr<SandboxInAppStore> store);

 private:
  engine::World& world_;
  std::shared_ptr<SandboxInAppStore> store_;  // shared with the world's services
};

}  // namespace sdk
