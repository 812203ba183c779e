#pragma once
// Advances the sandbox in-app store by each frame's real time, after LateUpdate, so its answers
// reach the game on the main thread once per frame. Installed with the store, behind the
// session's store (SessionInAppStore), and keeps the ledger for a recorded session.
#include <memory>

#include "platform/engine/World.h"

namespace sdk {

class SandboxInAppStore;
class SessionInAppStore;

class SandboxStoreTicker final : public engine::WorldSystem {
 public:
  SandboxStoreTicker(engine::World& world, std::shared_ptr<SandboxInAppStore> store, std::shared_ptr<SessionInAppStore> session)
      : world_(world), store_(std::move(store)), session_(std::move(session)) {}
  void lateFrame() override;
  // "iap.ledger": the ledger's rows and kind (SandboxInAppStore::ledgerText).
  void saveOutsideState(std::vector<std::pair<std::string, std::string>>& out) override;
  void restoreOutsideState(const std::string& name, const std::string& text) override;

  // Installs `store` as the world's in-app store, behind a SessionInAppStore, its tokens routed
  // through the world's session (channel "iap.token"), and ticks it every frame.
  static void install(engine::World& world, std::shared_ptr<SandboxInAppStore> store);
  // The sandbox serving `world`, or null.
  static SandboxInAppStore* sandboxOf(const engine::World& world);

 private:
  engine::World& world_;
  std::shared_ptr<SandboxInAppStore> store_;      // shared with the session's store
  std::shared_ptr<SessionInAppStore> session_;    // shared with the world's services
};

}  // namespace sdk
