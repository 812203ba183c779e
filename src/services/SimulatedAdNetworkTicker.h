#pragma once
// Advances the simulated ads network by each frame's real time, after LateUpdate, so its events
// reach the game on the main thread once per frame. Installed by ServicesBootstrap with the network.
#include <memory>

#include "platform/engine/World.h"

namespace sdk {
class SimulatedAdNetwork;
}

namespace game {

class SimulatedAdNetworkTicker final : public engine::WorldSystem {
 public:
  SimulatedAdNetworkTicker(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network)
      : world_(world), network_(std::move(network)) {}
  void lateFrame() override;

 private:
  engine::World& world_;
  std::shared_ptr<sdk::SimulatedAdNetwork> network_;  // shared with the world's services
};

}  // namespace game
