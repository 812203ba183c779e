#include "services/SimulatedAdNetworkTicker.h"

#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdPage.h"

namespace game {

void SimulatedAdNetworkTicker::lateFrame() {
  network_->tick(world_.time().unscaledDeltaTime);
  if (network_->presentation() != sdk::SimulatedAdNetwork::Presentation::Player) return;
  if (!page_) page_ = &sdk::SimulatedAdPage::create(world_, network_);
  page_->sync();
}

}  // namespace game
