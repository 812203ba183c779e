#include "services/SimulatedAdNetworkTicker.h"

#include "platform/sdk/SessionAdNetwork.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace game {

void SimulatedAdNetworkTicker::lateFrame() { network_->tick(world_.time().unscaledDeltaTime); }

void SimulatedAdNetworkTicker::install(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network) {
  sdk::SimulatedAdNetwork* simulated = network.get();
  auto session = std::make_shared<sdk::SessionAdNetwork>(world, std::move(network), [simulated](double s) { simulated->tick(s); });
  world.setService<sdk::AdsMediation>(session);
  world.addSystem<SimulatedAdNetworkTicker>(world, std::move(session));
}

sdk::SimulatedAdNetwork* SimulatedAdNetworkTicker::networkOf(const engine::World& world) {
  return dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SessionAdNetwork::innerOf(world.service<sdk::AdsMediation>()));
}

}  // namespace game
