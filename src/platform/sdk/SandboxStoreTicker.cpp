/*
 * Registers one shared store as the world's InAppStore service and as a system ticked with
 * unscaledDeltaTime in lateFrame.
 */
#include "platform/sdk/SandboxStoreTicker.h"

#include "platform/sdk/SandboxInAppStore.h"

namespace sdk {

void SandboxStoreTicker::lateFrame() { store_->tick(world_.time().unscaledDeltaTime); }

void SandboxStoreTicker::install(engine::World& world, std::shared_ptr<SandboxInAppStore> store) {
  world.setService<InAppStore>(store);
  world.addSystem<SandboxStoreTicker>(world, std::move(store));
}

}  // namespace sdk
