/*
 * Forwards purchase, price and restore requests to the Android plug-in by method name, through the
 * bridge service of the current world. Since Instance() builds the object first, the plug-in's
 * set-up calls precede any request made through it.
 */
#include "store/RXIAPAndroid.h"

#include <memory>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/sdk/AndroidBridge.h"

namespace game {

namespace {
// Per world, so each test's world creates its own bridge object.
engine::WorldStatic<std::shared_ptr<RXIAPAndroid>> gInstance;
}  // namespace

RXIAPAndroid& RXIAPAndroid::Instance() {
  auto& slot = gInstance.get();
  // make_shared could not reach the private constructor, hence the explicit new.
  if (!slot) slot.reset(new RXIAPAndroid());
  return *slot;
}

RXIAPAndroid::RXIAPAndroid() {
  call("setContextAndActivity", {"applicationContext", "currentActivity"});
  call("initializeIAPSdk", {});
}

void RXIAPAndroid::call(const std::string& method, const std::vector<std::string>& args) {
  // Without a bridge service the request is dropped, and the caller hears nothing.
  if (auto* bridge = engine::World::current().service<sdk::AndroidBridge>()) bridge->call(kPluginClass, method, args);
}

void RXIAPAndroid::purchaseProduct(const std::string& productId) { call("purchaseProduct", {productId}); }
void RXIAPAndroid::getProductPrice(const std::string& productId) { call("getProductPrice", {productId}); }

void RXIAPAndroid::restorePurchase() {
  if (engine::Application::platform() == "Android") call("restorePurchase", {});
}

}  // namespace game
