/*
 * Drives the sandbox store once per frame and ties it to the world's recorded session. A frame
 * goes from lateFrame to the session's store, which calls back into the sandbox through the lambda
 * made in install. The ledger's text leaves and returns through the two outside-state methods
 * under one name, so both must use the same constant.
 */
#include "platform/sdk/SandboxStoreTicker.h"

#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SessionInAppStore.h"

namespace sdk {

namespace {
constexpr const char* kLedger = "iap.ledger";
}

void SandboxStoreTicker::lateFrame() { session_->tick(world_.time().unscaledDeltaTime); }

void SandboxStoreTicker::saveOutsideState(std::vector<std::pair<std::string, std::string>>& out) {
  out.emplace_back(kLedger, store_->ledgerText());
}

void SandboxStoreTicker::restoreOutsideState(const std::string& name, const std::string& text) {
  if (name != kLedger) return;
  if (!store_->restoreLedger(text)) world_.log().error("In-app store ledger: the recorded ledger cannot be restored");
}

void SandboxStoreTicker::install(engine::World& world, std::shared_ptr<SandboxInAppStore> store) {
  SandboxInAppStore* sandbox = store.get();
  // A raw pointer is enough in the lambda, since the session holds the same store for as long as
  // the lambda exists.
  auto session = std::make_shared<SessionInAppStore>(world, store, [sandbox](double s) { sandbox->tick(s); });
  engine::World* w = &world;  // the world owns the store: it outlives every token asked
  store->setTokenRoute([w](std::string fresh) {
    engine::SessionTap* tap = w->sessionTap();
    if (!tap) return fresh;
    // The fresh token is not moved in, because it is still the result when the tap has no answer.
    std::optional<std::string> kept = tap->answer(*w, "iap.token", fresh);
    return kept ? std::move(*kept) : fresh;
  });
  world.setService<InAppStore>(session);
  world.addSystem<SandboxStoreTicker>(world, std::move(store), std::move(session));
}

SandboxInAppStore* SandboxStoreTicker::sandboxOf(const engine::World& world) {
  return dynamic_cast<SandboxInAppStore*>(SessionInAppStore::innerOf(world.service<InAppStore>()));
}

}  // namespace sdk
