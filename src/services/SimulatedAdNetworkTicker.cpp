#include "services/SimulatedAdNetworkTicker.h"

#include "platform/sdk/SessionAdNetwork.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdPage.h"

namespace game {

SimulatedAdNetworkTicker::SimulatedAdNetworkTicker(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network)
    : world_(world), network_(std::move(network)) {
  sdk::SimulatedAdNetwork* simulated = network_.get();
  session_ = std::make_shared<sdk::SessionAdNetwork>(world, network_, [simulated](double s) { simulated->tick(s); });
  world.setService<sdk::AdsMediation>(session_);
}

void SimulatedAdNetworkTicker::lateFrame() {
  session_->tick(world_.time().unscaledDeltaTime);
  // The page is made the first frame ads are the player's; once made it follows the network
  // whatever the presentation (back to instant answers it shows nothing and keeps no strip).
  if (!page_ && network_->presentation() == sdk::SimulatedAdNetwork::Presentation::Player)
    page_ = &sdk::SimulatedAdPage::create(world_, network_);
  if (page_) page_->sync();
}

void SimulatedAdNetworkTicker::install(engine::World& world, std::shared_ptr<sdk::SimulatedAdNetwork> network) {
  world.addSystem<SimulatedAdNetworkTicker>(world, std::move(network));
}

sdk::SimulatedAdNetwork* SimulatedAdNetworkTicker::networkOf(const engine::World& world) {
  return dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SessionAdNetwork::innerOf(world.service<sdk::AdsMediation>()));
}

}  // namespace game
