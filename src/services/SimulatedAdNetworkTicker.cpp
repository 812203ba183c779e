/*
 * Ticks the network with unscaled time, so slowing or pausing game time does not delay it.
 */
#include "services/SimulatedAdNetworkTicker.h"

#include "platform/sdk/SimulatedAdNetwork.h"

namespace game {

void SimulatedAdNetworkTicker::lateFrame() { network_->tick(world_.time().unscaledDeltaTime); }

}  // namespace game
