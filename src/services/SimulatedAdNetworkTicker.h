#pragma once
// Advances the simulated ads network by each frame's real time, after LateUpdate, so its events
// reach the game on the main thread once per frame. Installed with the network, behind the
// session's network (sdk::SessionAdNetwork), by ServicesBootstrap and the driver.
#include <memory>

#include "platform/engine/World.h"

namespace sdk {
class SessionAdNetwork;
class SimulatedAdNetwork;
}

namespace game {

class SimulatedAdNetworkTicker final : public engine::WorldSystem {
 public:
  SimulatedAdNetworkTicker(engine::World& world, std::shared_ptr<sdk::SessionAdNetwork> network)
      : world_(world), network_(std::move(network)) {}
  void lateFrame() override;

  // Installs `network` as the world's ads network, behind a SessionAdNetwork, ticked every frame.
  static void install(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network);
  // The simulated network serving `world`, or null.
  static sdk::SimulatedAdNetwork* networkOf(const engine::World& world);

 private:
  engine::World& world_;
  std::shared_ptr<sdk::SessionAdNetwork> network_;  // shared with the world's services
};

}  // namespace game
