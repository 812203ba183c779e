#pragma once
// Advances the simulated ads network by each frame's real time, after LateUpdate, so its events
// reach the game on the main thread once per frame. Installed by ServicesBootstrap with the network.
// Once the network's ads are closed by the player (a window a person plays), it also makes the
// network's page (the banner, the full-screen ads) and brings it up to date after each tick.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace sdk {
class SimulatedAdNetwork;
class SimulatedAdPage;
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
  engine::Ref<sdk::SimulatedAdPage> page_;            // made on the first frame ads are the player's
};

}  // namespace game
