#pragma once
// Advances the simulated ads network by each frame's real time, after LateUpdate, so its events
// reach the game on the main thread once per frame. Made with the network by ServicesBootstrap and
// the driver: it puts the network behind the session's network (sdk::SessionAdNetwork, the one
// path of every ads answer to the game, recorded or replayed) as the world's ads service. Once
// the network's ads are closed by the player (a window a person plays), it also makes the
// network's page (the banner, the full-screen ads) and brings it up to date after each tick.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace sdk {
class SessionAdNetwork;
class SimulatedAdNetwork;
class SimulatedAdPage;
}

namespace game {

class SimulatedAdNetworkTicker final : public engine::WorldSystem {
 public:
  // Sets the world's ads service to a SessionAdNetwork over `network`.
  SimulatedAdNetworkTicker(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network);
  void lateFrame() override;

  // Adds the ticker (and so the service) for `network`.
  static void install(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network);
  // The simulated network serving `world`, or null.
  static sdk::SimulatedAdNetwork* networkOf(const engine::World& world);

 private:
  engine::World& world_;
  std::shared_ptr<sdk::SimulatedAdNetwork> network_;  // behind session_
  std::shared_ptr<sdk::SessionAdNetwork> session_;    // shared with the world's services
  engine::Ref<sdk::SimulatedAdPage> page_;            // made on the first frame ads are the player's
};

}  // namespace game
